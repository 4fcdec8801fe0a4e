/*
 * Exercises the screen UI from layout to clicks: rectangles are worked out from anchors, pivots
 * and canvas scale, raycasts list the graphics under a point, and pointer input turns into button
 * clicks and tints. Most tests build elements under the fixture's canvas on a 540 x 960 screen,
 * set the input and step one frame so that the UI handles it. Later tests cover partly filled
 * images, text glyph positions and a whole UI built from scene text. Screen y grows upwards, so a
 * rectangle's first corner is its bottom left.
 */
#include <string>
#include <vector>

#include <engine/core/Layers.h>
#include <engine/input/Input.h>
#include <engine/start/EngineStart.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScreenUI.h>
#include <engine/ui/Text.h>

#include "EngineFixture.h"

using engine::Button;
using engine::Canvas;
using engine::GameObject;
using engine::Image;
using engine::Rect;
using engine::RectTransform;

namespace {

// Anchors are fractions of the parent rectangle and pivot is a fraction of the element's own. The
// size is added to the span between the anchors, so with stretched anchors a negative size is an
// inset.
struct Placement {
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
};

RectTransform& Place(GameObject& object, const Placement& p) {
    auto& rt = object.AddComponent<RectTransform>();
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.position;
    rt.sizeDelta = p.size;
    return rt;
}

// Counts clicks, as a game receiver of onClick would.
struct ClickCounter {
    void OnClick() { ++clicks; }
    int clicks = 0;
};

}  // namespace

class ScreenUITest : public EngineTest {
protected:
    // Input is static and keeps its state between tests, so it is reset before the screen size is
    // set. The expected coordinates in this file are worked out from 540 x 960.
    ScreenUITest() {
        engine::Input::Reset();
        engine::Input::SetScreenSize({540, 960});
        engine::StartEngine(world(), engine::EngineSystems::Headless);
        canvas_ = &GameObject::Create("Canvas").AddComponent<Canvas>();
    }
    ~ScreenUITest() override { engine::Input::Reset(); }

    // An element under `parent` (the canvas when null) with a centred rectangle.
    GameObject& Element(const std::string& name, glm::vec2 center, glm::vec2 size,
                        GameObject* parent = nullptr) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&(parent ? *parent : canvas_->gameObject()).transform(), false);
        // Both anchors sit at the parent's bottom-left corner and the pivot is the middle, so the
        // given centre is measured from that corner in canvas units.
        Place(object, {{0, 0}, {0, 0}, {0.5f, 0.5f}, center, size});
        return object;
    }
    // One frame with the pointer held or not at `at`.
    void Pointer(bool down, glm::vec2 at) {
        // The input is set before the step, because the UI reacts to it during that frame.
        engine::Input::SetPointer(down, at);
        Step();
    }
    // Stands for a press and release that both fall inside one frame, which the held state set by
    // Pointer could not show.
    void Tap(glm::vec2 at) {
        engine::Input::SetTap(at);
        Step();
    }
    // Keeps the raycast order, topmost first, so tests can compare the whole stacking at a point.
    std::vector<std::string> HitNames(glm::vec2 at) {
        std::vector<std::string> names;
        for (const engine::UIRaycastHit& hit : engine::EventSystem::RaycastAll(at))
            names.push_back(hit.gameObject->name());
        return names;
    }

    Canvas* canvas_ = nullptr;
};

TEST_F(ScreenUITest, RectanglesFollowAnchorsPivotAndSize) {
    struct Case {
        const char* what;
        Placement placement;
        Rect expected;
    };
    // In the first case the anchor point is (270, 480), and half of 100 x 50 on either side gives
    // 220..320 by 455..505. For the inset, the width is 540 - 40 = 500 centred on 270, so 20..520.
    // For the corner case, the pivot lands on (10, 950) and the rectangle runs 200 right and 80
    // down from there.
    const Case cases[] = {
        {"centred by anchors",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
         {{220, 455}, {320, 505}}},
        {"fills the screen", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {{0, 0}, {540, 960}}},
        {"inset stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}}, {{20, 10}, {520, 950}}},
        {"top-left corner, pivot at its own top-left",
         {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 80}},
         {{10, 870}, {210, 950}}},
        {"bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 100}}, {{0, 30}, {540, 130}}},
    };
    for (const Case& c : cases) {
        GameObject& object = GameObject::Create(c.what);
        object.transform().SetParent(&canvas_->transform(), false);
        EXPECT_EQ(Place(object, c.placement).ScreenRect(), c.expected) << c.what;
    }
}

TEST_F(ScreenUITest, ChildrenLayOutInTheirParentAndScaleAboutItsPivot) {
    GameObject& panel = Element("Panel", {270, 480}, {200, 100});
    GameObject& child = GameObject::Create("Child");
    child.transform().SetParent(&panel.transform(), false);
    // The panel covers 170..370 by 430..530. Anchors and pivot at the top right put the child's
    // own top-right corner on (370, 530).
    RectTransform& rt = Place(child, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20}});
    EXPECT_EQ(rt.ScreenRect(), (Rect{{320, 510}, {370, 530}})) << "the panel's top-right corner";

    // Doubling about the panel's centre (270, 480) gives 400 x 200, so 70..470 by 380..580. The
    // child doubles to 100 x 40 and keeps its corner on the panel's, now (470, 580).
    panel.transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(panel.GetComponent<RectTransform>()->ScreenRect(), (Rect{{70, 380}, {470, 580}}));
    EXPECT_EQ(rt.ScreenRect(), (Rect{{370, 540}, {470, 580}}));
    EXPECT_EQ(rt.ScreenScale(), glm::vec2(2, 2));
}

TEST_F(ScreenUITest, AReferenceResolutionScalesTheCanvasToTheScreen) {
    canvas_->referenceResolution = {1080, 1920};
    GameObject& full = GameObject::Create("Full");
    full.transform().SetParent(&canvas_->transform(), false);
    Place(full, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Given in reference units: at scale 0.5 the centre becomes (270, 480) and the size 200 x 100.
    // The screen rectangle is therefore 170..370 by 430..530.
    GameObject& button = Element("Button", {540, 960}, {400, 200});
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 0.5f);
    EXPECT_EQ(full.GetComponent<RectTransform>()->ScreenRect(), (Rect{{0, 0}, {540, 960}}));
    EXPECT_EQ(button.GetComponent<RectTransform>()->ScreenRect(), (Rect{{170, 430}, {370, 530}}));

    engine::Input::SetScreenSize({1080, 960});  // wider than designed: match between width and height
    canvas_->matchWidthOrHeight = 0.5f;
    // The width ratio is 1080/1080 = 1 and the height ratio 960/1920 = 0.5. Halfway between them
    // is the geometric mean, about 0.707, not the average 0.75.
    EXPECT_NEAR(canvas_->scaleFactor(), std::sqrt(1.0f * 0.5f), 1e-6f);
}

TEST_F(ScreenUITest, RaycastsListHitsTopmostFirstWithTheirLayers) {
    GameObject& back = Element("Back", {270, 480}, {400, 400});
    back.AddComponent<Image>();
    back.SetLayer(engine::Layers::NameToLayer("UI"));
    // The position counts from the bottom-left corner of Back, (70, 280), so Front is also centred
    // on (270, 480). As a child it lies above its parent.
    Element("Front", {200, 200}, {100, 100}, &back).AddComponent<Image>();
    GameObject& later = Element("LaterSibling", {270, 480}, {50, 50});
    later.AddComponent<Image>();
    // Ghost, Hidden and Disabled are larger than Back and cover both points tested below, so any
    // of them would show up in the lists if its way of opting out stopped working.
    Element("Ghost", {270, 480}, {500, 500}).AddComponent<Image>().raycastTarget = false;
    GameObject& hidden = Element("Hidden", {270, 480}, {500, 500});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    Element("Disabled", {270, 480}, {500, 500}).AddComponent<Image>().SetEnabled(false);

    GameObject& overlayRoot = GameObject::Create("Overlay");
    auto& overlay = overlayRoot.AddComponent<Canvas>();
    // Lifts this canvas above the fixture's, so its small popup comes first in the list.
    overlay.sortingOrder = 1;
    GameObject& popup = GameObject::Create("Popup");
    popup.transform().SetParent(&overlayRoot.transform(), false);
    Place(popup, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {270, 480}, {20, 20}});
    // Popup has a Text and no Image, so text has to catch raycasts as well.
    popup.AddComponent<engine::Text>();

    EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"Popup", "LaterSibling", "Front", "Back"}));
    EXPECT_EQ(HitNames({100, 300}), (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(HitNames({10, 10}).empty());
    EXPECT_EQ(engine::EventSystem::RaycastAll({100, 300}).front().layer, 5);

    overlay.SetEnabled(false);
    EXPECT_EQ(HitNames({270, 480}).front(), "LaterSibling") << "a disabled canvas draws and catches nothing";
}

TEST_F(ScreenUITest, AButtonClicksWhenPressedAndReleasedOverIt) {
    struct Case {
        const char* what;
        glm::vec2 press;
        glm::vec2 release;
        bool interactable;
        int clicks;
    };
    // The button is 100 x 50 around (270, 480), so edge is exactly its top-right corner and a
    // point on the border has to count as inside.
    const glm::vec2 on{270, 480}, off{20, 20}, edge{320, 505};
    const Case cases[] = {
        {"press and release on it", on, on, true, 1},
        {"release on its edge", on, edge, true, 1},
        {"dragged off before release", on, off, true, 0},
        {"pressed elsewhere, released on it", off, on, true, 0},
        {"not interactable", on, on, false, 0},
    };
    for (const Case& c : cases) {
        GameObject& object = Element(c.what, on, {100, 50});
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        button.interactable = c.interactable;
        // The button keeps a pointer to this counter, which lives for one pass of the loop.
        ClickCounter counter;
        button.onClick.AddListener(&counter, &ClickCounter::OnClick);
        // A frame with the pointer up comes first, so the next one is a fresh press. Pressing and
        // moving to the release point are separate frames, which is what makes a drag.
        Pointer(false, c.press);
        Pointer(true, c.press);
        Pointer(true, c.release);
        EXPECT_EQ(counter.clicks, 0) << c.what << ": nothing before the release";
        Pointer(false, c.release);
        // A second frame with the pointer up shows that one release does not click twice.
        Pointer(false, c.release);
        EXPECT_EQ(counter.clicks, c.clicks) << c.what;
        // The button goes before its counter leaves scope, so no later case can click a button
        // whose listener is gone.
        engine::Destroy(object);
        Step();
    }
}

TEST_F(ScreenUITest, TapsReachTheNearestButtonAboveTheTopmostHit) {
    GameObject& object = Element("Play", {270, 480}, {200, 80});
    object.AddComponent<Image>();
    Button& play = object.AddComponent<Button>();
    ClickCounter counter;
    play.onClick.AddListener(&counter, &ClickCounter::OnClick);
    // The label is centred on the button's bottom-left corner, (170, 440), so it covers 70..270 by
    // 400..480. The tap at (270, 480) falls on its corner and hits it before the button, and the
    // click has to climb to the parent.
    Element("Label", {0, 0}, {200, 80}, &object).AddComponent<engine::Text>().text = "Play";

    Tap({270, 480});
    EXPECT_EQ(counter.clicks, 1) << "a tap inside one frame, on the button's label";

    // Cover is a later sibling, so it lies above the button. It has no Button on itself or above
    // it, so the tap ends there and does not fall through to what lies behind.
    GameObject& cover = Element("Cover", {270, 480}, {540, 960});
    cover.AddComponent<Image>().color = engine::Color::Clear();
    Tap({270, 480});
    EXPECT_EQ(counter.clicks, 1) << "a transparent image in front still catches the tap";
    EXPECT_EQ(engine::EventSystem::ButtonAt({270, 480}), nullptr);
}

TEST_F(ScreenUITest, APressedButtonTintsItsGraphic) {
    GameObject& object = Element("Retry", {270, 480}, {200, 80});
    Image& image = object.AddComponent<Image>();
    image.color = {1.0f, 0.5f, 0.0f, 1.0f};
    Button& button = object.AddComponent<Button>();
    Pointer(true, {270, 480});
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(image.tint, button.pressedColor);
    // The tint multiplies the image's own colour when drawn and does not replace it, so the green
    // channel is 0.5 times the tint's.
    EXPECT_FLOAT_EQ(image.drawColor().g, 0.5f * button.pressedColor.g);
    Pointer(false, {270, 480});
    EXPECT_EQ(image.tint, button.normalColor);
    button.interactable = false;
    // Changing interactable has no effect on the tint until a frame runs.
    Step();
    EXPECT_EQ(image.tint, button.disabledColor);
}

TEST_F(ScreenUITest, FilledImagesShowTheirFillAmount) {
    struct Case {
        engine::FillMethod method;
        int origin;
        float amount;
        Rect rect;
        Rect uv;
    };
    const Rect full{{100, 200}, {300, 300}};
    // The full rectangle is 200 wide, so a quarter is 50: origin 0 keeps 100..150 and origin 1
    // keeps 250..300. The uv range is cut by the same share, so the picture is cropped and not
    // squeezed. Amounts are clamped: 2 shows everything, and -1 leaves a rectangle of zero width.
    const Case cases[] = {
        {engine::FillMethod::Horizontal, 0, 0.25f, {{100, 200}, {150, 300}}, {{0, 0}, {0.25f, 1}}},
        {engine::FillMethod::Horizontal, 1, 0.25f, {{250, 200}, {300, 300}}, {{0.75f, 0}, {1, 1}}},
        {engine::FillMethod::Vertical, 0, 0.5f, {{100, 200}, {300, 250}}, {{0, 0}, {1, 0.5f}}},
        {engine::FillMethod::Vertical, 1, 2.0f, full, {{0, 0}, {1, 1}}},
        {engine::FillMethod::Horizontal, 0, -1.0f, {{100, 200}, {100, 300}}, {{0, 0}, {0, 1}}},
    };
    // The image has no canvas or RectTransform, as VisiblePart works from the rectangle it is
    // given.
    Image& image = GameObject::Create("Bar").AddComponent<Image>();
    EXPECT_EQ(image.VisiblePart(full).rect, full) << "a Simple image ignores fillAmount";
    image.type = engine::ImageType::Filled;
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        const Image::Visible part = image.VisiblePart(full);
        EXPECT_EQ(part.rect, c.rect) << c.amount;
        EXPECT_EQ(part.uv, c.uv) << c.amount;
    }
}

TEST_F(ScreenUITest, TextGlyphsLieInsideTheirRectangle) {
    GameObject& object = Element("Readout", {270, 700}, {400, 200});
    auto& text = object.AddComponent<engine::Text>();
    // Two line breaks make three lines. The last line ends in a red 1 and a base-coloured 0, which
    // the colour checks at the end find by counting back from the last glyph.
    text.text = "DrawMatrix : V\n12.346ms\n<mspace=0.75em>0<color=red>1</color=red>0";
    text.fontSize = 24;
    const engine::TextLayoutResult layout = text.LayoutOnScreen();
    // Without a font there are no glyphs to check, so the test is skipped and does not fail.
    if (layout.glyphs.empty()) GTEST_SKIP() << "DejaVu fonts are not installed";
    EXPECT_EQ(layout.lineCount, 3);
    const Rect rect = text.ScreenRect();
    for (const engine::LaidOutGlyph& g : layout.glyphs) {
        EXPECT_TRUE(rect.Contains(g.min) && rect.Contains(g.max)) << "U+" << std::hex << g.codepoint;
        EXPECT_EQ(g.min, glm::round(g.min)) << "whole-pixel corners";
    }
    EXPECT_EQ(layout.glyphs.back().color, engine::Color::White());
    EXPECT_EQ(layout.glyphs[layout.glyphs.size() - 2].color, engine::Color::Red());
}

TEST_F(ScreenUITest, DataFilesBuildTheUIAndWireButtonsToOperations) {
    class Menu : public engine::Script<Menu> {
    public:
        Menu() { Invokable("PlayButton", &Menu::PlayButton); }
        void PlayButton() { ++plays; }
        int plays = 0;
    };
    // The name given here is what the scene text writes under "class"; it need not match the C++
    // class name.
    engine::ComponentRegistry::Register<Menu>("ScreenUITestMenu");
    // The button names its target object and method as strings, so "PlayButton" has to match the
    // name given to Invokable. Label stretches over the whole button, so taps meet the text first.
    ASSERT_TRUE(world().LoadSceneFromText(R"({"objects": [
        {"name": "Input", "components": [{"class": "ScreenUITestMenu"}]},
        {"name": "Canvas", "components": [{"class": "Canvas", "fields": {"sortingOrder": 2}}], "children": [
          {"name": "Play", "layer": "UI", "components": [
            {"class": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                                  "anchoredPosition": [0, 100], "sizeDelta": [300, 120]}},
            {"class": "Image", "fields": {"color": "#ff8800ff", "raycastTarget": true}},
            {"class": "Button", "fields": {"onClick": [{"target": "Input", "method": "PlayButton"}]}}],
           "children": [{"name": "Label", "components": [
             {"class": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
             {"class": "Text", "fields": {"text": "<b>Play</b>", "fontSize": 40, "alignment": 4, "color": [0, 0, 0, 1]}}]}]}]}]})",
                                          "Menu.scene.json"));
    GameObject* play = world().loadedScene().FindObject("Canvas/Play");
    ASSERT_NE(play, nullptr);
    // The anchor is the middle of the screen's bottom edge, (270, 0), and the pivot the button's
    // own bottom middle. Raised by 100, a size of 300 x 120 covers 120..420 by 100..220.
    EXPECT_EQ(play->GetComponent<RectTransform>()->ScreenRect(), (Rect{{120, 100}, {420, 220}}));
    EXPECT_EQ(play->GetComponent<Button>()->ClassName(), std::string("Button"));

    Tap({270, 150});
    EXPECT_EQ(world().loadedScene().FindObject("Input")->GetComponent<Menu>()->plays, 1);
    // This point is above the button's top edge at 220, so the count has to stay at one.
    Tap({270, 400});
    EXPECT_EQ(world().loadedScene().FindObject("Input")->GetComponent<Menu>()->plays, 1);

    // The copy goes under the same canvas as the original, so the same anchors and offsets have to
    // give the same screen rectangle.
    GameObject& copy = engine::Instantiate(*play, &world().loadedScene().FindObject("Canvas")->transform());
    EXPECT_EQ(copy.GetComponent<RectTransform>()->ScreenRect(), (Rect{{120, 100}, {420, 220}}))
        << "a copy keeps its placement";
}
