/*
 * A small scene is drawn through a real GL context, once for each graphics API, and judged by the
 * pixels read back. SetUp opens the window, starts the engine, attaches the window to the world
 * and builds the scene. A test adds objects of its own, calls Step and then reads the picture, so
 * whatever should be seen has to exist before Step. World objects are located through the scene's
 * camera, while canvas items are checked at fixed pixels that rely on a 540 by 960 picture with y
 * counted up from the bottom. The mouse test pushes SDL events and pumps them before it steps.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <engine/anim/Animator.h>
#include <engine/anim/ParticleSystem.h>
#include <engine/anim/PoseRenderer.h>
#include <engine/input/Input.h>
#include <engine/render/Camera.h>
#include <engine/render/LineRenderer.h>
#include <engine/render/Material.h>
#include <engine/render/MeshFilter.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Texture2D.h>
#include <engine/start/EngineStart.h>
#include <engine/text/TextMesh.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <platform/Window.h>

#include "TestTempPath.h"
#include "engine/EngineFixture.h"

using engine::Color32;
using engine::GameObject;
using engine::Rect;

namespace platform {

// Gives the test library a readable name for the parameter. It must be in the enum's own namespace
// to be found, and the suite below also builds its test names from it, so the words may hold only
// letters, digits and underscores.
void PrintTo(GraphicsApi api, std::ostream* os) {
    *os << (api == GraphicsApi::OpenGL33 ? "OpenGL33" : api == GraphicsApi::OpenGLES3 ? "OpenGLES3" : "Auto");
}

}  // namespace platform

namespace {

// A channel of 0.1 is 25.5 of 255 and 0.3 is 76.5, both rounded up here; the tolerance in Near
// covers rounding the other way.
const Color32 kBackground{26, 26, 77, 255};  // the camera's clear colour, (0.1, 0.1, 0.3)

// Compares channel by channel and ignores alpha.
bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Pixels inside `r` that differ from the background.
int PixelsDrawnIn(const engine::Texture2D& shot, const Rect& r) {
    int count = 0;
    // The upper bounds are exclusive, so a rectangle from 20 to 220 covers 200 columns. Nothing is
    // clipped to the picture, so the caller has to pass a rectangle that lies inside it.
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
        for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x)
            if (!Near(shot.GetPixel32(x, y), kBackground, 8)) ++count;
    return count;
}

// Counts onClick calls of the test's button.
struct Clicks {
    void Count() { ++count; }
    int count = 0;
};

}  // namespace

// A tiny scene made by code, drawn by a real GL context (SDL's offscreen driver unless told otherwise).
class WindowTest : public EngineTest, public ::testing::WithParamInterface<platform::GraphicsApi> {
protected:
    void SetUp() override {
        // Input is static and would otherwise carry over the mouse state of the test before.
        engine::Input::Reset();
        platform::WindowOptions options;
        // Offscreen unless the environment names a driver: SDL_VIDEODRIVER=x11 xvfb-run -a ... opens a
        // real window on a virtual display.
        options.offscreen = std::getenv("SDL_VIDEODRIVER") == nullptr;
        options.api = GetParam();
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test draws without a
        // window.
        ASSERT_TRUE(window_.Open(options, error)) << error;
        // The fixed pixel positions in the tests hold only for this size.
        ASSERT_EQ(window_.drawableSize(), glm::ivec2(540, 960));
        engine::StartEngine(world());
        window_.AttachTo(world());
        BuildScene();
    }

    void BuildScene() {
        GameObject& eye = GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        // The camera stands at z -10 and looks along +z, so surfaces facing it have normals with a
        // negative z.
        eye.transform().SetPosition({0, 0, -10});
        camera_ = &eye.AddComponent<engine::Camera>();
        camera_->orthographic = true;
        camera_->backgroundColor = {0.1f, 0.1f, 0.3f, 1.0f};

        GameObject& quad = GameObject::Create("Quad");
        quad.transform().SetPosition({-1.5f, 2.0f, 0});
        quad.transform().SetLocalScale({2, 2, 1});
        quad.AddComponent<engine::MeshFilter>().mesh = engine::BuiltinMesh::Quad;
        quad.AddComponent<engine::MeshRenderer>().sharedMaterial = &red_;

        GameObject& stroke = GameObject::Create("Stroke");
        auto& line = stroke.AddComponent<engine::LineRenderer>();
        // The line reaches 0.15 to each side of its points.
        line.startWidth = line.endWidth = 0.3f;
        line.startColor = line.endColor = {0, 1, 0, 1};
        const glm::vec3 points[] = {{-2, -2, 0}, {0, -1, 0}, {2, -2, 0}};
        line.SetPositions(points);

        GameObject& label = GameObject::Create("Label");
        label.transform().SetPosition({1.5f, 2.0f, 0});
        auto& world = label.AddComponent<engine::TextMesh>();
        world.text = "V";
        world.fontSize = 1.5f;

        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // Covers columns 20 to 520 and rows 800 to 940, the area searched for the red digit later.
        text_ = &UIElement(canvas, "Readout", {20, 800}, {500, 140}).AddComponent<engine::Text>();
        text_->text = "DrawMatrix : V\n<mspace=0.75em>0<color=red>1</color=red>0";
        text_->fontSize = 40;
        // The bar covers 20 to 220 across and 20 to 80 up. Filled to one half, it is yellow up to
        // column 120 and shows the background beyond.
        GameObject& bar = UIElement(canvas, "Bar", {20, 20}, {200, 60});
        auto& image = bar.AddComponent<engine::Image>();
        image.color = {1, 1, 0, 1};
        image.type = engine::ImageType::Filled;
        image.fillAmount = 0.5f;
        auto& button = bar.AddComponent<engine::Button>();
        button.onClick.AddListener(&clicks_, &Clicks::Count);
    }

    // With both anchors and the pivot at the lower left, `corner` is the element's own lower left
    // corner measured from the canvas's, and `size` is its full size, because equal anchors add
    // nothing to sizeDelta.
    GameObject& UIElement(GameObject& canvas, const char* name, glm::vec2 corner, glm::vec2 size) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&canvas.transform(), false);
        auto& rt = object.AddComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = corner;
        rt.sizeDelta = size;
        return object;
    }

    // Drops the depth and cuts the position down to a whole pixel, which can be passed straight to
    // GetPixel32.
    glm::ivec2 OnScreen(glm::vec3 world) const {
        return glm::ivec2(glm::vec2(camera_->WorldToScreenPoint(world)));
    }

    platform::Window window_;
    engine::Material red_{engine::Color(1, 0, 0, 1)};
    engine::Camera* camera_ = nullptr;
    engine::Text* text_ = nullptr;
    Clicks clicks_;
};

TEST_P(WindowTest, DrawsMeshesLinesTextAndScreenUI) {
    Step();
    const std::unique_ptr<engine::Texture2D> shot = window_.ReadPixels();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), 540);
    SCOPED_TRACE(window_.graphicsDescription());

    // Column 270 is world x 0, between the quad, which ends at -0.5, and the label centred at 1.5.
    EXPECT_TRUE(Near(shot->GetPixel32(270, 480 + 150), kBackground))
        << "clear colour between the things drawn";

    const Color32 quad = shot->GetPixel32(OnScreen({-1.5f, 2.0f, 0}).x, OnScreen({-1.5f, 2.0f, 0}).y);
    // Lighting changes the shade, so red only has a lower bound, while green and blue must stay
    // near zero.
    EXPECT_GT(quad.r, 120) << "lit red quad, got " << Describe(quad);
    EXPECT_LT(quad.g + quad.b, 10) << Describe(quad);

    // The middle of the first segment, the joint, and a point three quarters along the second:
    // from (0, -1) to (2, -2), x 1.5 gives y -1.75.
    for (glm::vec3 p : {glm::vec3(-1, -1.5f, 0), glm::vec3(0, -1, 0), glm::vec3(1.5f, -1.75f, 0)}) {
        const glm::ivec2 at = OnScreen(p);
        EXPECT_TRUE(Near(shot->GetPixel32(at.x, at.y), {0, 255, 0, 255}))
            << "on the line at " << p.x << ", " << p.y << ": " << Describe(shot->GetPixel32(at.x, at.y));
    }
    // This is 0.4 above the joint, well outside the line's half width of 0.15.
    const glm::ivec2 beside = OnScreen({0, -0.6f, 0});
    EXPECT_TRUE(Near(shot->GetPixel32(beside.x, beside.y), kBackground)) << "just off the line";

    const glm::ivec2 label = OnScreen({1.5f, 2.0f, 0});
    EXPECT_GT(PixelsDrawnIn(*shot, {glm::vec2(label) - 40.0f, glm::vec2(label) + 40.0f}), 100)
        << "world text";

    const Rect readout = text_->ScreenRect();
    const int drawn = PixelsDrawnIn(*shot, readout);
    // The rectangle is 500 by 140, or 70000 pixels, so the count must lie between 800 and 35000.
    EXPECT_GT(drawn, 800) << "screen text drew in its rectangle";
    EXPECT_LT(drawn, readout.width() * readout.height() / 2) << "glyphs, not a filled box";
    int red = 0;
    // Asking for low green as well as high red leaves out white and yellow pixels.
    for (int y = 800; y < 940; ++y)
        for (int x = 20; x < 520; ++x)
            red += shot->GetPixel32(x, y).r > 200 && shot->GetPixel32(x, y).g < 60;
    EXPECT_GT(red, 20) << "the <color=red> digit";

    // Column 60 lies in the filled part, 20 to 120, and column 180 in the empty part, 120 to 220.
    EXPECT_TRUE(Near(shot->GetPixel32(60, 50), {255, 255, 0, 255})) << "the filled half of the bar";
    EXPECT_TRUE(Near(shot->GetPixel32(180, 50), kBackground)) << "the empty half";
}

TEST_P(WindowTest, ParticlesAreUnlitSquaresInTheirColourFacingTheCamera) {
    GameObject& puff = GameObject::Create("Puff");
    puff.transform().SetPosition({1.5f, -3.5f, 0});
    auto& particles = puff.AddComponent<engine::ParticleSystem>();
    // One particle without speed stays at the emitter, so its place on the screen is known.
    particles.burstCount = 1;
    particles.startSpeed = 0.0f;
    particles.startSize = 0.6f;
    particles.startColor = {0, 0, 1, 1};
    particles.Play();
    Step();
    const std::unique_ptr<engine::Texture2D> shot = window_.ReadPixels();
    SCOPED_TRACE(window_.graphicsDescription());
    const glm::ivec2 at = OnScreen({1.5f, -3.5f, 0});
    // Nearly pure blue is expected because shading would darken it.
    EXPECT_TRUE(Near(shot->GetPixel32(at.x, at.y), {0, 0, 255, 255}))
        << Describe(shot->GetPixel32(at.x, at.y));
    const glm::ivec2 off = OnScreen({1.5f + 0.45f, -3.5f, 0});
    EXPECT_TRUE(Near(shot->GetPixel32(off.x, off.y), kBackground))
        << "a square of 0.6 ends 0.3 from its centre";
}

// A crowd mirrors half its members (scale x -1): a mirrored cube must show its outside, lit as
// the plain one is, not the inside of its far faces.
TEST_P(WindowTest, AMirroredCubeIsLitLikeThePlainOne) {
    const glm::vec3 places[] = {{-1.0f, -3.5f, 0}, {1.0f, -3.5f, 0}};
    for (int i = 0; i < 2; ++i) {
        GameObject& cube = GameObject::Create(i ? "Mirrored" : "Plain");
        cube.transform().SetPosition(places[i]);
        cube.transform().SetLocalEulerAngles({30, 40, 0});
        // A negative x scale reverses the winding of the triangles, which is what culling has to
        // allow for.
        cube.transform().SetLocalScale({i ? -1.0f : 1.0f, 1, 1});
        cube.AddComponent<engine::MeshFilter>().mesh = engine::BuiltinMesh::Box;
        cube.AddComponent<engine::MeshRenderer>().sharedMaterial = &red_;
    }
    Step();
    const std::unique_ptr<engine::Texture2D> shot = window_.ReadPixels();
    SCOPED_TRACE(window_.graphicsDescription());
    // The centres: the face towards the camera, which is the same face for both after the mirror
    // (x mirrored about the cube's own centre, then turned alike).
    const Color32 plain = shot->GetPixel32(OnScreen(places[0]).x, OnScreen(places[0]).y);
    const Color32 mirrored = shot->GetPixel32(OnScreen(places[1]).x, OnScreen(places[1]).y);
    // Makes sure the plain cube is itself lit before it serves as the reference.
    EXPECT_GT(plain.r, 150) << Describe(plain);
    EXPECT_NEAR(mirrored.r, plain.r, 40) << Describe(mirrored) << " against " << Describe(plain);
}

TEST_P(WindowTest, ScreenshotsAreThePixelsTopRowFirst) {
    Step();
    const auto path = TestTempPath("glyph-window-", ".png");
    std::string error;
    ASSERT_TRUE(window_.Screenshot(path, error)) << error;
    const std::unique_ptr<engine::Texture2D> saved = engine::Texture2D::LoadPNG(path, error);
    // Removed as soon as it is loaded, so a failed check below leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_NE(saved, nullptr) << error;
    // No Step lies between the screenshot and this call, so both show the same frame.
    const std::unique_ptr<engine::Texture2D> shot = window_.ReadPixels();
    ASSERT_EQ(saved->width(), shot->width());
    ASSERT_EQ(saved->height(), shot->height());
    for (glm::ivec2 p : {glm::ivec2(60, 50), glm::ivec2(270, 900), glm::ivec2(5, 955)})
        EXPECT_EQ(saved->GetPixel32(p.x, p.y), shot->GetPixel32(p.x, p.y)) << p.x << ", " << p.y;
    // Comparing the two pictures would not reveal it if both were upside down; then the bar's row
    // 50 would be at 959 - 50 = 909.
    EXPECT_TRUE(Near(saved->GetPixel32(60, 50), {255, 255, 0, 255})) << "the bar is at the bottom";
}

TEST_P(WindowTest, MouseClicksReachButtonsThroughTheWindow) {
    // Window points have y down: the bar (20..220 x 20..80 from the bottom) is near the bottom edge.
    const auto push = [](Uint32 type, int x, int y) {
        // Zeroed first, so the fields not set below hold no stray values.
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    // Press and release are queued together and reach the engine in a single Step, which must
    // still count as one click.
    push(SDL_MOUSEBUTTONDOWN, 100, 960 - 50);
    push(SDL_MOUSEBUTTONUP, 100, 960 - 50);
    EXPECT_FALSE(window_.PumpEvents());
    Step();
    EXPECT_EQ(clicks_.count, 1);
    // Window row 910 becomes 959 - 910 = 49, since rows are numbered 0 to 959 and turned round.
    EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(100, 49));

    // Row 100 from the top is 859 from the bottom. That lies on the readout, far above the bar's
    // 20 to 80.
    push(SDL_MOUSEBUTTONDOWN, 100, 100);
    push(SDL_MOUSEBUTTONUP, 100, 100);
    window_.PumpEvents();
    Step();
    EXPECT_EQ(clicks_.count, 1) << "a click far from the bar";
}

// A character's box is sent with only its camera-facing faces and lit once a face; it must look
// as a whole box drawn by a mesh renderer does: the same faces, each in the same shade, plain or
// mirrored.
TEST_P(WindowTest, ACharactersBoxLooksLikeAWholeBox) {
    engine::Material paint(engine::Color(0.5f, 0.6f, 0.7f, 1.0f));
    const glm::vec3 turn(30, 40, 0);
    struct Pair {
        glm::vec3 whole, cut, scale;
    };
    // The first pair is plain and the second mirrored in x. Within a pair only the x position
    // differs, so under the orthographic camera both boxes show the same view.
    const Pair pairs[] = {{{-1.2f, -3.0f, 0}, {1.2f, -3.0f, 0}, {1, 1, 1}},
                          {{-1.2f, 0.5f, 0}, {1.2f, 0.5f, 0}, {-1, 1, 1}}};
    for (const Pair& pair : pairs) {
        GameObject& whole = GameObject::Create("Whole");
        whole.transform().SetPosition(pair.whole);
        whole.transform().SetLocalEulerAngles(turn);
        whole.transform().SetLocalScale(pair.scale);
        whole.AddComponent<engine::MeshFilter>().mesh = engine::BuiltinMesh::Box;
        whole.AddComponent<engine::MeshRenderer>().sharedMaterial = &paint;

        GameObject& character = GameObject::Create("Character");
        // Kept inactive until the animator and the models are set, so that the pose renderer first
        // becomes active with its model complete.
        character.SetActive(false);
        character.transform().SetPosition(pair.cut);
        character.transform().SetLocalEulerAngles(turn);
        character.transform().SetLocalScale(pair.scale);
        engine::Animator& animator = character.AddComponent<engine::Animator>();
        character.AddComponent<engine::PoseRenderer>().models = {
            {&animator,
             glm::vec3(1.0f),
             {{"Body", engine::BuiltinMesh::Box, &paint, glm::vec3(0.0f), glm::vec3(1.0f)}},
             {}}};
        character.SetActive(true);
    }
    Step();
    const std::unique_ptr<engine::Texture2D> shot = window_.ReadPixels();
    SCOPED_TRACE(window_.graphicsDescription());
    // Has to match the turn given to the objects above, as the faces to compare are worked out
    // from it.
    const glm::quat rotation = glm::quat(glm::radians(turn));
    for (const Pair& pair : pairs)
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {-1.0f, 1.0f}) {
                // The face's outward normal before the box is mirrored and turned.
                glm::vec3 out(0.0f);
                out[axis] = side;
                // Multiplying a normal by the scale is right here only because the factors are 1
                // or -1; a stretched box would need the inverse scale.
                const glm::vec3 normal = rotation * (out * pair.scale);  // the mirror turns a face round
                // For the plain box this keeps +x, -y and -z, with normal z of about -0.64, -0.38
                // and -0.66. The mirrored box keeps -x in place of +x, so each pair compares three
                // faces.
                if (normal.z > -0.2f) continue;  // faces away from the camera, or nearly edge-on
                // Just inside the face's centre, so it is that face's pixel, not an edge's.
                const glm::vec3 offset = rotation * (0.45f * out * pair.scale);
                // The same offset from each centre picks the same spot on both boxes. At 0.45 it
                // stops just short of the face, which lies 0.5 from the centre.
                const glm::ivec2 whole = OnScreen(pair.whole + offset), cut = OnScreen(pair.cut + offset);
                const Color32 a = shot->GetPixel32(whole.x, whole.y), b = shot->GetPixel32(cut.x, cut.y);
                // Without this check, two boxes that both failed to draw would agree with each
                // other.
                EXPECT_FALSE(Near(a, kBackground, 8)) << "axis " << axis << " side " << side;
                EXPECT_TRUE(Near(a, b, 2))
                    << "axis " << axis << " side " << side << " mirror " << pair.scale.x << ": "
                    << Describe(b) << " against " << Describe(a);
            }
}

// Runs each test above once for each API and names it after the API, through PrintTo.
INSTANTIATE_TEST_SUITE_P(Apis, WindowTest,
                         ::testing::Values(platform::GraphicsApi::OpenGL33, platform::GraphicsApi::OpenGLES3),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });
