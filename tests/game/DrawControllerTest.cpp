#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <engine/core/Layers.h>
#include <engine/core/Time.h>
#include <engine/input/Input.h>
#include <engine/input/InputSource.h>
#include <engine/physics/BoxCollider.h>
#include <engine/render/Camera.h>
#include <engine/render/LineRenderer.h>
#include <engine/render/RenderTexture.h>
#include <engine/start/EngineStart.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include "DrawFixture.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"
#include "Global/Feedback/RefusedStroke.h"

namespace {

using namespace drawing_tests;
using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;
using GAME::Scripts::Draw::Drawing::DrawUtils;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;

constexpr int kBrushLayer = 8;
constexpr double kFrame = 0.03;  // seconds a frame; 0.2 s is never a whole number of frames

// The pointer as a test moves it.
class Pointer final : public engine::InputSource {
public:
    void Sample(std::uint64_t) override {
        if (std::exchange(tap, false))
            engine::Input::SetTap(position);
        else
            engine::Input::SetPointer(down, position);
    }
    bool down = false;
    bool tap = false;  // the next frame both presses and releases
    glm::vec2 position{10.0f, 50.0f};
};

// A drawing set-up as small as it gets: a 100 x 100 screen over a 10 x 10 surface, a drawing camera
// rendering the brush layer into a 64 x 64 texture, the stroke capture, and every announcement
// written down with the frame it came in.
class DrawControllerTest : public DrawTest {
protected:
    DrawControllerTest() : DrawTest(engine::EngineSystems::Default) {
        world().SetInputSource(&pointer);
        engine::Input::Reset();
        engine::Input::SetScreenSize({100, 100});
        Camera("Main Camera", nullptr).gameObject().SetTag("MainCamera");
        engine::GameObject::Create("Surface").AddComponent<engine::BoxCollider>().size = {10.0f, 10.0f, 0.1f};
        drawingCamera = &Camera("DrawingCamera", &texture);
        drawingCamera->cullingMask = engine::Layers::Mask(kBrushLayer);
        drawingCamera->backgroundColor = engine::Color::Clear();
        engine::GameObject& brush = world().assets().CreateTemplate("Brush");
        brush.SetLayer(kBrushLayer);
        auto& line = brush.AddComponent<engine::LineRenderer>();
        line.startWidth = line.endWidth = 0.5f;
        capture = &engine::GameObject::Create("DrawController").AddComponent<DrawController>();
        capture->brush = &brush;
        capture->drawTexture = &texture;
        Listen();
    }
    ~DrawControllerTest() override { engine::Input::Reset(); }

    engine::Camera& Camera(const char* name, engine::RenderTexture* target) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = object.AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.targetTexture = target;
        return camera;
    }
    void Listen() {
        capture->OnDrawStart.AddListener(this, &DrawControllerTest::Started);
        capture->OnDrawEnd.AddListener(this, &DrawControllerTest::Ended);
        capture->OnDrawSuccess.AddListener(this, &DrawControllerTest::Succeeded);
        capture->OnDrawFailed.AddListener(this, &DrawControllerTest::Failed);
        capture->OnDrawed.AddListener(this, &DrawControllerTest::Drawed);
    }
    DrawRecognizerWithMatrix& Recognizer() {
        auto& matrix = engine::GameObject::Create("Matrix").AddComponent<DrawRecognizerWithMatrix>();
        for (int k = 0; k < GAME::Scripts::Data::kDrawTypeCount; ++k)
            matrix.drawMatrixData.emplace_back(&Letter(static_cast<DrawTypes>(k)));
        matrix.OnClassificationCompleted.AddListener(this, &DrawControllerTest::Classified);
        return matrix;
    }

    // Frames. Frame() runs one frame with the pointer as it is; the rest move it first.
    std::uint64_t Frame() {
        Step(kFrame);
        return world().frameCount();
    }
    std::uint64_t Press() {
        pointer.down = true;
        return Frame();
    }
    std::uint64_t Hold() {  // one pixel further right: a new point
        pointer.position.x += 1.0f;
        return Frame();
    }
    std::uint64_t Release() {
        pointer.down = false;
        return Frame();
    }
    // A whole stroke of `points` points; returns the release frame.
    std::uint64_t Stroke(int points) {
        Press();
        for (int i = 0; i < points; ++i)
            Hold();
        return Release();
    }
    int LinePoints() const {
        return capture->currentLineRenderer ? capture->currentLineRenderer->positionCount() : -1;
    }

    // Announcements, each as "what@frame".
    void Note(const std::string& what) {
        events.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
    }
    void Started() { Note("start"); }
    void Ended() { Note("end"); }
    void Succeeded() { Note("success"); }
    void Failed() { Note("failed"); }
    void Drawed(engine::Texture2D&) { Note("drawed"); }
    void Classified(DrawTypes letter) { Note("classified " + ToString(letter)); }
    std::string At(const std::string& what, std::uint64_t frame) const {
        return what + "@" + std::to_string(frame);
    }

    Pointer pointer;
    engine::RenderTexture texture{64, 64};
    engine::Camera* drawingCamera = nullptr;
    DrawController* capture = nullptr;
    std::vector<std::string> events;
};

struct PointRuleCase {
    int points;
    std::vector<std::string> releaseFrame;  // announced in the release frame
};

void PrintTo(const PointRuleCase& c, std::ostream* os) {
    *os << c.points << " points";
}

class DrawControllerPointRuleTest : public DrawControllerTest,
                                    public ::testing::WithParamInterface<PointRuleCase> {};

TEST_P(DrawControllerPointRuleTest, AStrokeCountsOnlyWithMoreThanFifteenPoints) {
    const std::uint64_t press = Press();
    for (int i = 0; i < GetParam().points; ++i)
        Hold();
    const std::uint64_t release = Release();
    Frame();
    std::vector<std::string> expected{At("start", press)};
    for (const std::string& what : GetParam().releaseFrame)
        expected.push_back(At(what, release));
    expected.push_back(At("end", release + 1));
    EXPECT_EQ(events, expected);
}

INSTANTIATE_TEST_SUITE_P(FifteenAndSixteen, DrawControllerPointRuleTest,
                         ::testing::Values(PointRuleCase{15, {"failed"}},
                                           PointRuleCase{16, {"drawed", "success"}}),
                         [](const auto& info) { return "Points" + std::to_string(info.param.points); });

struct SpacingCase {
    const char* name;
    int frames;            // held after the press
    float pixelsPerFrame;  // the pointer's move each of them
    int points;            // on the line at the release
    const char* outcome;   // announced at the release
};
void PrintTo(const SpacingCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawControllerSpacingTest : public DrawControllerTest,
                                  public ::testing::WithParamInterface<SpacingCase> {
protected:
    DrawControllerSpacingTest() : spacing_(DrawController::pointSpacing) {
        DrawController::pointSpacing = 0.01f;
    }
    ~DrawControllerSpacingTest() override { DrawController::pointSpacing = spacing_; }

private:
    float spacing_;
};

// A pixel is a hundredth of the 100-pixel screen here, one spacing. The first held frame starts the line with
// one point; after it a move of under one and a half spacings adds one point and a longer one a point every
// spacing along the way (rounded), so the count follows the stroke's length, not its frames.
TEST_P(DrawControllerSpacingTest, APointerMovingFurtherThanTheSpacingFillsThePointsBetween) {
    Press();
    for (int i = 0; i < GetParam().frames; ++i) {
        pointer.position.x += GetParam().pixelsPerFrame;
        Frame();
    }
    EXPECT_EQ(LinePoints(), GetParam().points);
    const std::uint64_t release = Release();
    EXPECT_EQ(events.at(1), At(GetParam().outcome, release));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DrawControllerSpacingTest,
    ::testing::Values(SpacingCase{"AStillPointer", 20, 0.0f, 1, "failed"},
                      SpacingCase{"FifteenSmallMoves", 15, 1.0f, 15, "failed"},
                      SpacingCase{"MovesUnderOneAndAHalfSpacings", 16, 1.4f, 16, "drawed"},
                      SpacingCase{"ATinyScribble", 5, 2.0f, 1 + 4 * 2, "failed"},
                      SpacingCase{"TheSameFlickAtTwiceTheRate", 6, 5.0f, 1 + 5 * 5, "drawed"},
                      SpacingCase{"AQuickFlick", 4, 10.0f, 1 + 3 * 10, "drawed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's own spacing on a phone-sized screen, over boards of very different world sizes: a
// stroke's count follows its length on screen, so the same finger stroke counts the same on each.
struct ScreenTermsCase {
    const char* name;
    int frames;            // held after the press
    float pixelsPerFrame;  // straight up, each of them
    const char* outcome;   // announced at the release
};
void PrintTo(const ScreenTermsCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawControllerScreenTermsTest
    : public DrawControllerTest,
      public ::testing::WithParamInterface<std::tuple<ScreenTermsCase, float>> {};

TEST_P(DrawControllerScreenTermsTest, AStrokeCountsByItsLengthOnScreenOnEveryBoard) {
    const auto& [stroke, board] = GetParam();
    engine::Input::SetScreenSize({540, 960});
    engine::Camera::main()->orthographicSize = 5.0f * board;
    drawingCamera->orthographicSize = 5.0f * board;
    engine::Find<engine::BoxCollider>()->size = glm::vec3(20.0f * board, 20.0f * board, 0.1f);
    pointer.position = {270.0f, 300.0f};
    Press();
    for (int i = 0; i < stroke.frames; ++i) {
        pointer.position.y += stroke.pixelsPerFrame;
        Frame();
    }
    const std::uint64_t release = Release();
    EXPECT_EQ(events.at(1), At(stroke.outcome, release)) << LinePoints() << " points";
}

// 540 x 960: a spacing is 4.5 pixels. Slow strokes add one point a frame (moves of 3 pixels, under
// one and a half spacings), so the rule of 16 points holds; a quick stroke across a third of the
// screen's width (180 pixels in 4 frames) counts although it took only four frames.
INSTANTIATE_TEST_SUITE_P(
    PhoneScreen, DrawControllerScreenTermsTest,
    ::testing::Combine(::testing::Values(ScreenTermsCase{"SlowFifteenPoints", 15, 3.0f, "failed"},
                                         ScreenTermsCase{"SlowSixteenPoints", 16, 3.0f, "drawed"},
                                         ScreenTermsCase{"QuickThirdOfTheScreen", 4, 45.0f, "drawed"},
                                         ScreenTermsCase{"QuickTinyFlick", 3, 15.0f, "failed"}),
                       ::testing::Values(0.2f, 1.0f, 30.0f)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "OnBoard" +
               std::to_string(static_cast<int>(std::get<1>(info.param) * 10.0f));
    });

// lastPos still holds where the previous stroke ended: the new stroke starts at its own first
// point, with nothing filled in from there.
TEST_F(DrawControllerTest, ANewStrokeStartsAtItsFirstPointWithoutFillingFromTheLastStroke) {
    Stroke(20);
    Frame();
    pointer.position = {80.0f, 20.0f};
    Press();
    Frame();
    EXPECT_EQ(LinePoints(), 1);
}

TEST_F(DrawControllerTest, TheReleaseFrameEndsWithCaptureClassificationAndSuccessTheNextWithClearing) {
    Recognizer();
    const std::uint64_t release = Stroke(30);
    EXPECT_EQ(LinePoints(), 30) << "the line stays drawn through the release frame";
    ASSERT_NE(capture->Drawed(), nullptr);
    EXPECT_EQ(capture->Drawed()->width(), texture.width());
    EXPECT_EQ(capture->Drawed()->height(), texture.height());
    EXPECT_TRUE(DrawUtils::ActiveArea(*capture->Drawed()))
        << "captured after the drawing camera rendered the stroke";
    Frame();
    EXPECT_EQ(LinePoints(), 0);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1], At("drawed", release));
    EXPECT_EQ(events[2].rfind("classified", 0), 0u) << events[2];
    EXPECT_EQ(events[3], At("success", release));
    EXPECT_EQ(events[4], At("end", release + 1));
}

// A press in the frame after a release starts the new stroke; the old stroke's clearing at the end
// of that frame empties the new line once more (it has no point yet) and ends the old stroke.
TEST_F(DrawControllerTest, APressRightAfterAReleaseStartsFirstAndLosesNoPoint) {
    const std::uint64_t release = Stroke(20);
    const std::uint64_t press = Press();
    ASSERT_EQ(press, release + 1);
    EXPECT_EQ(LinePoints(), 0);
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{At("start", press), At("end", press)}));
    Hold();
    Hold();
    EXPECT_EQ(LinePoints(), 2);
}

// A frame that reports both a press and a release is taken as a press: the stroke starts and
// nothing is captured or refused.
TEST_F(DrawControllerTest, ATapWithinOneFrameIsAPress) {
    pointer.tap = true;
    const std::uint64_t tap = Frame();
    Frame();
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{At("start", tap)});
    EXPECT_EQ(LinePoints(), 0);
}

struct CadenceCase {
    float timeScale;
    std::vector<int> drawedFrames;  // counted from the press
};

void PrintTo(const CadenceCase& c, std::ostream* os) {
    *os << "timeScale " << c.timeScale;
}

class DrawControllerCadenceTest : public DrawControllerTest,
                                  public ::testing::WithParamInterface<CadenceCase> {};

// 60 frames of 0.03 s held, one point each, then the release. A periodic capture is started once
// 0.2 s of game time has passed since the last one; those made while the line has 15 points or
// fewer announce nothing, later ones only the image; the release adds one capture and the success.
TEST_P(DrawControllerCadenceTest, UpdateModeCapturesEveryIntervalOfGameTime) {
    world().SetTimeScale(GetParam().timeScale);
    capture->isUpdateMode = true;
    const std::uint64_t press = Press();
    for (int i = 0; i < 59; ++i)
        Hold();
    Release();
    std::vector<std::string> expected{At("start", press)};
    for (const int frame : GetParam().drawedFrames)
        expected.push_back(At("drawed", press + frame));
    expected.push_back(At("success", press + 60));
    EXPECT_EQ(events, expected);
}

// Game time at press + k is (k + 1) x 0.03 x timeScale; the line holds k points then.
INSTANTIATE_TEST_SUITE_P(NormalAndSlowMotion, DrawControllerCadenceTest,
                         ::testing::Values(CadenceCase{1.0f, {20, 27, 34, 41, 48, 55, 60}},
                                           CadenceCase{0.5f, {27, 41, 55, 60}}),
                         [](const auto& info) {
                             return "TimeScale" +
                                    std::to_string(static_cast<int>(info.param.timeScale * 100));
                         });

TEST_F(DrawControllerTest, ACaptureTheDrawingCameraSawNothingOfAnnouncesNothing) {
    DrawRecognizerWithMatrix& matrix = Recognizer();
    Stroke(20);
    Frame();
    const std::vector<float> similarities = matrix.similarityGroupList;
    const DrawTypes letter = matrix.id;
    ASSERT_FALSE(similarities.empty());
    events.clear();
    console().Clear();

    drawingCamera->cullingMask = 0;
    const std::uint64_t press = Press();
    for (int i = 0; i < 20; ++i)
        Hold();
    const std::uint64_t release = Release();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{At("start", press), At("end", release + 1)}));
    EXPECT_EQ(WarningCount(), 1u);
    EXPECT_EQ(console().lines().size(), 1u);
    EXPECT_EQ(matrix.similarityGroupList, similarities);
    EXPECT_EQ(matrix.id, letter);
}

// The same straight stroke drawn small and three times as large: the recognizers get the same
// image, and the line the player sees, and what drawTexture shows, are left exactly as drawn.
TEST_F(DrawControllerTest, TheCaptureDoesNotDependOnTheStrokesSizeAndTheLineStaysAsDrawn) {
    std::vector<engine::Texture2D> captures;
    for (const float size : {1.0f, 3.0f}) {
        pointer.position = {30.0f, 10.0f};
        Press();
        for (int i = 0; i < 20; ++i) {
            pointer.position += glm::vec2(0.5f, 1.0f) * size;
            Frame();
        }
        const std::vector<glm::vec3> drawn = capture->currentLineRenderer->GetPositions();
        const float width = capture->currentLineRenderer->startWidth;
        Release();
        ASSERT_TRUE(capture->Drawed());
        EXPECT_EQ(capture->currentLineRenderer->GetPositions(), drawn);
        EXPECT_EQ(capture->currentLineRenderer->startWidth, width);
        const std::vector<std::uint8_t> shown(texture.rawData().begin(), texture.rawData().end());
        drawingCamera->Render();
        EXPECT_TRUE(
            std::equal(texture.rawData().begin(), texture.rawData().end(), shown.begin(), shown.end()))
            << "drawTexture holds the stroke as drawn";
        captures.push_back(*capture->Drawed());
        Frame();
    }
    const auto small = DrawUtils::ActiveArea(captures[0]), large = DrawUtils::ActiveArea(captures[1]);
    ASSERT_TRUE(small && large);
    EXPECT_NEAR(small->width, large->width, 1);
    EXPECT_NEAR(small->height, large->height, 1);
    EXPECT_NEAR(small->height, capture->captureFill * 64 * (1.0f + capture->captureBrush), 3)
        << "the longer side fills captureFill of the view, with the brush's round ends";
}

// Letter after letter, each capture holds its own stroke and nothing of the one before, and an
// image a listener copied keeps what it was given.
TEST_F(DrawControllerTest, EachCaptureHoldsOnlyItsOwnStroke) {
    std::vector<engine::Texture2D> copies;
    for (const glm::vec2 step : {glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 1.0f)}) {
        pointer.position = {20.0f, 10.0f};
        Press();
        for (int i = 0; i < 25; ++i) {
            pointer.position += step;
            Frame();
        }
        Release();
        ASSERT_TRUE(capture->Drawed());
        copies.push_back(*capture->Drawed());
        Frame();
    }
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const auto area = DrawUtils::ActiveArea(copies[i]);
        ASSERT_TRUE(area);
        const bool upright = i != 1;
        EXPECT_GT(upright ? area->height : area->width, 3 * (upright ? area->width : area->height))
            << "capture " << i << " is a " << (upright ? "vertical" : "horizontal") << " bar alone";
    }
    EXPECT_TRUE(copies[0].GetPixels() == copies[2].GetPixels()) << "the same stroke, the same capture";
}

// A refused stroke shows: its copy flashes and fades where it was drawn, out of the drawing
// camera's sight, and "Try again" stands just above it until the fade ends. A stroke that counts
// shows nothing of the kind.
TEST_F(DrawControllerTest, ARefusedStrokeFlashesFadesAndSaysTryAgainAboveIt) {
    engine::GameObject& canvas = engine::GameObject::Create("Feedback");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& tryAgain = engine::GameObject::Create("TryAgain");
    tryAgain.transform().SetParent(&canvas.transform(), false);
    tryAgain.AddComponent<engine::RectTransform>().sizeDelta = {40.0f, 10.0f};
    auto& text = tryAgain.AddComponent<engine::Text>();
    text.text = "Try again";
    tryAgain.SetActive(false);
    auto& face = engine::GameObject::Create("Face").AddComponent<RefusedStroke>();
    face.label = &text;

    Stroke(20);
    Frame();
    EXPECT_FALSE(tryAgain.activeSelf());
    EXPECT_FALSE(face.Shown());

    pointer.position = {40.0f, 30.0f};
    Press();
    for (int i = 0; i < 8; ++i) {
        pointer.position.y += 1.0f;
        Frame();
    }
    const std::vector<glm::vec3> drawn = capture->currentLineRenderer->GetPositions();
    Release();
    ASSERT_TRUE(tryAgain.activeSelf());
    const auto* rect = tryAgain.GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition.x, 40.0f, 1.0f);
    EXPECT_GT(rect->anchoredPosition.y, 38.0f) << "above the stroke's top";
    EXPECT_LT(rect->anchoredPosition.y, 38.0f + RefusedStroke::LabelRise + 1.0f);
    ASSERT_TRUE(face.Shown());
    const auto* shown = face.Shown()->GetComponentInChildren<engine::LineRenderer>(true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetPositions(), drawn);
    EXPECT_FALSE(drawingCamera->cullingMask & (1u << face.Shown()->layer())) << "never in a capture";

    std::vector<float> alphas;
    for (int i = 0; i < 40; ++i) {
        Frame();
        alphas.push_back(text.color.a);
    }
    EXPECT_LT(alphas[20], 1.0f) << "fading";
    EXPECT_FALSE(tryAgain.activeSelf());
    EXPECT_FALSE(face.Shown());
}

TEST_F(DrawControllerTest, WhileSwitchedOffPressesAndReleasesAreNotSeen) {
    capture->isDraw = false;
    Stroke(20);
    Frame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(LinePoints(), -1) << "no line is made";
}

// Letters of several strokes. With joinInterval 0.25 s (frames of 0.03 s) a finished stroke
// waits until the ninth frame after its release; a press before that goes on with the same letter.
struct JoinCase {
    const char* name;
    std::vector<int> points;  // per stroke
    int gapFrames;            // released frames between one stroke's release and the next press
    // Expected, as "what@N": N counts frames from the first press, r1 / r2 are the releases.
    std::vector<std::string> events;
};

void PrintTo(const JoinCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawControllerJoinTest : public DrawControllerTest, public ::testing::WithParamInterface<JoinCase> {
protected:
    DrawControllerJoinTest() { capture->joinInterval = 0.25f; }
    // Every line on screen with points: the current one and the kept earlier strokes.
    int DrawnLines() const {
        int lines = 0;
        for (const engine::LineRenderer* line : engine::LineRenderer::allEnabled())
            lines += line->positionCount() > 0;
        return lines;
    }
};

TEST_P(DrawControllerJoinTest, AStrokePressedWhileTheLetterWaitsGoesOnWithIt) {
    const JoinCase& c = GetParam();
    std::vector<std::uint64_t> presses, releases;
    std::vector<int> linesWaiting;
    for (std::size_t k = 0; k < c.points.size(); ++k) {
        pointer.position = {10.0f, 20.0f + 30.0f * static_cast<float>(k)};
        presses.push_back(Press());
        for (int i = 0; i < c.points[k]; ++i)
            Hold();
        releases.push_back(Release());
        for (int i = 0; i < (k + 1 < c.points.size() ? c.gapFrames : 0); ++i)
            Frame();
        linesWaiting.push_back(DrawnLines());
    }
    for (int i = 0; i < 12; ++i)
        Frame();
    std::vector<std::string> expected;
    for (const std::string& e : c.events) {
        const std::size_t at = e.find('@'), plus = e.find('+');
        const std::string base =
            e.substr(at + 1, plus == std::string::npos ? std::string::npos : plus - at - 1);
        const int offset = plus == std::string::npos ? 0 : std::stoi(e.substr(plus + 1));
        const std::uint64_t frame = base == "p1"   ? presses[0]
                                    : base == "p2" ? presses.at(1)
                                    : base == "r1" ? releases[0]
                                                   : releases.at(1);
        expected.push_back(At(e.substr(0, at), frame + static_cast<std::uint64_t>(offset)));
    }
    EXPECT_EQ(events, expected);
    EXPECT_EQ(DrawnLines(), 0) << "every stroke of the letter is emptied with its outcome";
    EXPECT_FALSE(capture->IsLetterOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, DrawControllerJoinTest,
    ::testing::Values(
        JoinCase{
            "OneStrokeWaitsForTheInterval", {30}, 0, {"start@p1", "drawed@r1", "success@r1+9", "end@r1+9"}},
        JoinCase{"TwoStrokesMakeOneLetter",
                 {20, 20},
                 3,
                 {"start@p1", "drawed@r1", "start@p2", "drawed@r2", "success@r2+9", "end@r2+9"}},
        // Each alone is too short; together they count, and nothing is refused on the way.
        JoinCase{"TwoShortStrokesCountTogether",
                 {10, 10},
                 3,
                 {"start@p1", "start@p2", "drawed@r2", "success@r2+9", "end@r2+9"}},
        JoinCase{
            "AShortStrokeIsRefusedOnceTheIntervalIsOver", {10}, 0, {"start@p1", "failed@r1+9", "end@r1+9"}},
        // Pressed after the interval: the first letter is announced and emptied first.
        JoinCase{"ALatePressStartsANewLetter",
                 {20, 20},
                 11,
                 {"start@p1", "drawed@r1", "success@r1+9", "end@r1+9", "start@p2", "drawed@r2",
                  "success@r2+9", "end@r2+9"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The capture of the second stroke holds the first one too, and the first stays on screen while
// the letter waits.
TEST_F(DrawControllerJoinTest, TheSecondStrokesCaptureHoldsTheWholeLetter) {
    pointer.position = {20.0f, 20.0f};
    Stroke(20);
    Frame();
    ASSERT_TRUE(capture->Drawed());
    const auto first = DrawUtils::ActiveArea(*capture->Drawed());
    EXPECT_EQ(DrawnLines(), 1) << "the stroke stays while the letter waits";
    pointer.position = {20.0f, 70.0f};
    Stroke(20);
    EXPECT_EQ(capture->LetterPointCount(), 40);
    EXPECT_EQ(DrawnLines(), 2);
    const auto whole = DrawUtils::ActiveArea(*capture->Drawed());
    ASSERT_TRUE(first && whole);
    EXPECT_GT(whole->height, 2 * first->height) << "two strokes, one above the other, fitted together";
}

// A gate that closes while the letter waits (isDraw off) still gets its outcome, and the letter's
// strokes are emptied on time.
TEST_F(DrawControllerJoinTest, TheOutcomeComesEvenWhenDrawingIsSwitchedOffMeanwhile) {
    const std::uint64_t release = Stroke(20);
    capture->isDraw = false;
    for (int i = 0; i < 12; ++i)
        Frame();
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{At("success", release + 9), At("end", release + 9)}));
    EXPECT_EQ(DrawnLines(), 0);
}

// A press on a screen button is the button's: a tap on pause at an obstacle is no failed drawing,
// and a drag that starts on a button draws nothing. A press beside it draws as ever.
TEST_F(DrawControllerTest, APressThatBeginsOnScreenUIIsNoStroke) {
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& pause = engine::GameObject::Create("Pause");
    pause.transform().SetParent(&canvas.transform(), false);
    auto& rect = pause.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = {20.0f, 50.0f};
    rect.sizeDelta = {30.0f, 30.0f};
    pause.AddComponent<engine::Image>();

    pointer.tap = true;
    Frame();
    Frame();
    Stroke(20);
    Frame();
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(LinePoints(), -1);

    pointer.position = {60.0f, 50.0f};
    Stroke(20);
    Frame();
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(LinePoints(), 0);
}

}  // namespace
