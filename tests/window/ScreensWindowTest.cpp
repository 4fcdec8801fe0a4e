// The shipped Game scene's screens in a real GL window, one family at a time: the main menu and the
// level-completed panel, read back from the screenshot — each text drawn inside its element, each
// button drawn in its colour where the scene places it.

#include <ostream>
#include <string>
#include <vector>

#include <engine/data/Paths.h>
#include <engine/input/Input.h>
#include <engine/render/Texture2D.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include "GAME/Scripts/Run/GameController.h"
#include "GameWindowFixture.h"
#include "Tools/LevelResultLabel.h"
#include "game/ShellFixture.h"

namespace {

struct Family {
    const char* name;
    int type;
    const char* play;  // the main menu's play label
};
void PrintTo(const Family& c, std::ostream* os) {
    *os << c.name;
}

class ScreensWindowTest : public GameWindowTest, public ::testing::WithParamInterface<Family> {
protected:
    ScreensWindowTest() { ResetShellStatics(); }
    ~ScreensWindowTest() override { ResetShellStatics(); }

    void LoadGame() {
        const int type = GetParam().type;
        world().SetSceneReadyHook([type](engine::Scene& scene) {
            for (const auto& object : scene.objects())
                if (auto* ui = object->GetComponent<shell::LumoUIManager>()) ui->Type = shell::UI_TYPE(type);
        });
        const engine::LoadResult loaded = world().LoadScene("scenes/Game.scene.json");
        ASSERT_TRUE(loaded) << loaded.error;
    }

    // The visible Text under the canvas that reads `text`, or null.
    engine::Text* VisibleText(const std::string& text) {
        for (engine::Text* t : engine::FindAll<engine::Text>())
            if (t->text == text && t->gameObject().transform().parent()) return t;
        return nullptr;
    }

    engine::Color32 Pixel(glm::vec2 point) {
        const int x = static_cast<int>(point.x);
        const int y = static_cast<int>(point.y);
        return pixels_[static_cast<std::size_t>(y * shot_->width() + x)];
    }

    // Some pixel of the text's rectangle has the text's colour: the glyphs were drawn there.
    bool TextIsDrawn(const engine::Text& text) {
        const engine::Rect r = text.ScreenRect();
        const engine::Color32 want = engine::ToColor32(text.color);
        for (float y = r.min.y; y < r.max.y; y += 1.0f)
            for (float x = r.min.x; x < r.max.x; x += 1.0f)
                if (Near(Pixel({x, y}), want, 40)) return true;
        return false;
    }

    // The text lies on a button, and the button's own colour shows beside the text.
    void ExpectButtonWithLabel(const std::string& label) {
        engine::Text* text = VisibleText(label);
        ASSERT_TRUE(text) << "no visible text \"" << label << "\"";
        EXPECT_TRUE(TextIsDrawn(*text)) << "\"" << label << "\" is not drawn in its rectangle";
        auto* button = text->gameObject().transform().parent()->gameObject().GetComponent<engine::Button>();
        ASSERT_TRUE(button) << "\"" << label << "\" is not the label of a button";
        auto* image = button->gameObject().GetComponent<engine::Image>();
        const engine::Rect r = image->ScreenRect();
        const glm::vec2 beside{r.min.x + 12.0f, (r.min.y + r.max.y) / 2.0f};
        EXPECT_TRUE(Near(Pixel(beside), engine::ToColor32(image->color), 12))
            << "\"" << label << "\" button at " << Describe(Pixel(beside)) << ", expected "
            << Describe(engine::ToColor32(image->color));
    }

    void Shoot() {
        shot_ = window().ReadPixels();
        ASSERT_TRUE(shot_);
        pixels_ = shot_->GetPixels32();
    }

    std::unique_ptr<engine::Texture2D> shot_;
    std::vector<engine::Color32> pixels_;
};

TEST_P(ScreensWindowTest, TheMainMenuAndTheLevelCompletedPanelShowTheirTextsAndButtons) {
    LoadGame();
    for (int i = 0; i < 3; ++i)
        Step();
    Shoot();
    ExpectButtonWithLabel(GetParam().play);
    engine::Text* level = VisibleText("LEVEL 1");
    ASSERT_TRUE(level) << "the main menu shows the level";
    EXPECT_TRUE(TextIsDrawn(*level));
    engine::Text* tap = VisibleText("TAP TO START");
    ASSERT_TRUE(tap) << "the tutorial hint";
    EXPECT_TRUE(TextIsDrawn(*tap));

    engine::Find<shell::UIInputManager>()->PlayButton();
    Step();
    // Twelve members absorbed by an x3 glass: a score of 36, two of level 1's three stars (10, 30, 60).
    auto* run = engine::Find<GAME::Scripts::GameController>();
    for (int i = 0; i < 12; ++i)
        run->AddToScore(3.0f);
    run->Success();
    Step();
    Shoot();
    EXPECT_FALSE(VisibleText("TAP TO START")) << "the main menu is hidden";
    engine::Text* title = VisibleText("LEVEL COMPLETE!");
    ASSERT_TRUE(title);
    EXPECT_TRUE(TextIsDrawn(*title));
    ExpectButtonWithLabel("NEXT LEVEL");
    for (const char* line : {"SCORE 36", "NEW BEST!"}) {
        engine::Text* text = VisibleText(line);
        ASSERT_TRUE(text) << "the card shows " << line;
        EXPECT_TRUE(TextIsDrawn(*text)) << line;
    }
    auto* card = engine::Find<glyph::LevelResultLabel>();
    ASSERT_TRUE(card);
    std::vector<bool> lit;
    for (const auto& star : card->starTexts)
        lit.push_back(TextIsDrawn(*star) && star->color == card->starOn);
    EXPECT_EQ(lit, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Complaints(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensWindowTest,
                         ::testing::Values(Family{"Runner", 0, "PLAY"}, Family{"Race", 1, "START"},
                                           Family{"Casual", 2, "PLAY"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
