/*
 * Plays a recorded pointer stroke into the playground scene one frame at a time, then reads the
 * window's pixels back to judge what was drawn. SetUp keeps the recorded positions and the frame
 * of the release, so the tests can choose their frame and know where the stroke must lie. One test
 * looks at the frame after the release, where stroke and read-out are visible together. The other
 * looks three frames later, where the stroke must be gone and the text still there.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/data/Paths.h>
#include <engine/input/InputRecording.h>
#include <engine/render/Camera.h>
#include <engine/render/LineRenderer.h>
#include <engine/render/Texture2D.h>
#include <engine/ui/Text.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/ClassificationText.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"
#include "GameWindowFixture.h"

namespace {

using engine::Color32;
using GAME::Scripts::Draw::DrawHistogramAnalysis::ClassificationText;
using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;

constexpr const char* kRecording = "replays/draw-v.txt";
constexpr int kInkTolerance = 24;  // the line's own colour, give or take its smoothed edge

// The drawing playground in a window, with a V played in from its recording through the pointer.
class DrawPlaygroundWindowTest : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the code below would go on without a usable window.
        if (HasFatalFailure()) return;
        std::string error;
        std::optional<engine::InputRecording> recording =
            engine::InputRecording::Load((engine::Paths::AssetsFolder() / kRecording).string(), error);
        ASSERT_TRUE(recording) << error;
        // Positions and release frame are taken here because the recording is moved into the
        // replay source below. With several Up events the last one wins.
        for (const engine::InputEvent& e : recording->events()) {
            path_.push_back(e.position);
            if (e.kind == engine::InputEvent::Kind::Up) release_ = e.frame;
        }
        // Zero is the starting value of release_, so it stands for no Up event found.
        ASSERT_GT(release_, 0u) << kRecording << " never lifts the pointer";
        replay_.emplace(std::move(*recording),
                        [](const std::string& name) { ADD_FAILURE() << "the V presses button " << name; });
        // The input source is in place before the scene loads and before any frame runs, so no
        // recorded event is missed.
        world().SetInputSource(&*replay_);
        world().RunStartHooks();
        const engine::LoadResult loaded = world().LoadScene("scenes/DrawPlayground.scene.json");
        ASSERT_TRUE(loaded) << loaded.error;
    }

    // Does nothing when the world has already reached the frame, since it never runs backwards.
    void RunThrough(std::uint64_t frame) {
        while (world().frameCount() < frame)
            Step();
    }

    // The recorded points and the midpoints between them where `shot` is not within tolerance of
    // `colour` (onInk) or is (!onInk), as "(x, y) (r, g, b)" lines.
    std::string PathMisses(const engine::Texture2D& shot, Color32 colour, bool onInk) const {
        // Midpoints catch gaps between recorded points: (10, 10) and (20, 30) also test (15, 20).
        // The last point has no successor and is sampled twice, so a miss there is listed twice.
        // An empty result means every sample passed.
        std::string misses;
        for (std::size_t i = 0; i < path_.size(); ++i) {
            for (const glm::vec2 at :
                 {path_[i], i + 1 < path_.size() ? (path_[i] + path_[i + 1]) * 0.5f : path_[i]}) {
                const Color32 seen = shot.GetPixel32(static_cast<int>(at.x), static_cast<int>(at.y));
                if (Near(seen, colour, kInkTolerance) != onInk)
                    misses += "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") " +
                              Describe(seen) + "\n";
            }
        }
        return misses;
    }

    std::vector<glm::vec2> path_;  // screen pixels, origin bottom-left
    std::uint64_t release_ = 0;
    std::optional<engine::ReplaySource> replay_;
};

// Throws instead of returning null, so callers can use the reference directly and GoogleTest
// reports the exception as a failure of the test.
const engine::Text& ReadOutText() {
    const ClassificationText* readOut = engine::Find<ClassificationText>();
    if (!readOut) throw std::runtime_error("the playground has no ClassificationText");
    const engine::Text* text = readOut->gameObject().GetComponent<engine::Text>();
    if (!text) throw std::runtime_error("the read-out has no Text");
    return *text;
}

std::string FirstLine(const std::string& text) {
    // Without a newline find gives npos, and substr then returns the whole text.
    return text.substr(0, text.find('\n'));
}

}  // namespace

TEST_F(DrawPlaygroundWindowTest, TheReplayedVIsDrawnAndTheReadOutSaysSo) {
    // The one frame that shows both: the read-out is written early in the frame after the release,
    // and the line is emptied at the end of that frame, after the window has drawn it.
    RunThrough(release_ + 1);
    const engine::Text& text = ReadOutText();
    EXPECT_EQ(FirstLine(text.text), "DrawMatrix : V") << text.text;

    const DrawController* capture = DrawController::Instance();
    ASSERT_TRUE(capture && capture->currentLineRenderer);
    // The expected colour comes from the line itself, so recolouring the brush in the scene does
    // not break the test.
    const Color32 ink = engine::ToColor32(capture->currentLineRenderer->startColor);
    const std::unique_ptr<engine::Texture2D> shot = window().ReadPixels();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(PathMisses(*shot, ink, true), "")
        << "points of the recorded path without the stroke's colour " << Describe(ink);
    // Halfway between the first and last recorded points: arms ending at (100, 600) and (300, 600)
    // give (200, 600). A screen flooded with ink would pass the path check above but fails here.
    const glm::vec2 openTop = (path_.front() + path_.back()) * 0.5f;
    EXPECT_FALSE(
        Near(shot->GetPixel32(static_cast<int>(openTop.x), static_cast<int>(openTop.y)), ink, kInkTolerance))
        << "between the arms of the V";

    // Every glyph of "DrawMatrix : V" is drawn where the layout puts it, inside the read-out.
    const Color32 background = engine::ToColor32(engine::Camera::main()->backgroundColor);
    const engine::Rect area = text.ScreenRect();
    const engine::TextLayoutResult layout = text.LayoutOnScreen();
    std::string firstLine;
    for (const engine::LaidOutGlyph& glyph : layout.glyphs) {
        // Only the first line is compared; glyphs on later lines are skipped.
        if (glyph.line != 0) continue;
        firstLine += static_cast<char>(glyph.codepoint);
        EXPECT_TRUE(area.Contains(glyph.min) && area.Contains(glyph.max)) << "glyph " << firstLine.back();
        int drawn = 0;
        // The + 1 takes in the pixel that the far edge falls in: from 10.2 to 14.6 the loop visits
        // 10 to 14.
        for (int y = static_cast<int>(glyph.min.y); y < static_cast<int>(glyph.max.y) + 1; ++y)
            for (int x = static_cast<int>(glyph.min.x); x < static_cast<int>(glyph.max.x) + 1; ++x)
                drawn += !Near(shot->GetPixel32(x, y), background, 40);
        // Anything far enough from the camera's background counts as drawn, whatever its colour,
        // and at least three such pixels are needed.
        EXPECT_GT(drawn, 2) << "glyph " << firstLine.back() << " of the read-out is not on screen";
    }
    EXPECT_EQ(firstLine, "DrawMatrix:V") << "the laid-out glyphs (spaces have none)";
    EXPECT_EQ(Complaints(), "");
}

TEST_F(DrawPlaygroundWindowTest, TheStrokeLeavesTheScreenAndTheReadOutStays) {
    RunThrough(release_ + 4);
    const std::unique_ptr<engine::Texture2D> shot = window().ReadPixels();
    ASSERT_NE(shot, nullptr);
    // The emptied line renderer still supplies the colour to search for.
    const Color32 ink = engine::ToColor32(DrawController::Instance()->currentLineRenderer->startColor);
    EXPECT_EQ(PathMisses(*shot, ink, false), "") << "the emptied line is still drawn there";
    EXPECT_EQ(FirstLine(ReadOutText().text), "DrawMatrix : V");
}
