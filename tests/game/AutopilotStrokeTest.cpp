/*
 * Draws letters with the autopilot's stroke generator and checks them in two ways. Some strokes go
 * through the game's replay, to count how often the letter asked for is read back; others are
 * measured directly, for repeatability by seed and for how skill changes the letter chosen and its
 * width. The fixture loads the letter shapes and opens one replay for a test, while the random
 * generator is made by the test code, so a seed fixes the result. The last test parses damaged
 * letter data and needs no fixture.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <engine/core/Console.h>

#include "StrokeReplay.h"
#include "Tools/LetterStrokes.h"

namespace {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Data::kDrawTypeCount;
using glyph::LetterStrokes;

// The autopilot's strokes as the replay takes letters: tablet coordinates, y down.
glyph_tools::LetterSample AsSample(const glyph::Stroke& stroke) {
    glyph_tools::LetterSample sample;
    // The letter really drawn, which may differ from the one asked for when skill is below 1.
    sample.letter = stroke.drawn;
    sample.writer = "autopilot";
    sample.strokes.emplace_back();
    // Flips y from up to down: a point at height 0.9 becomes 0.1.
    for (const glm::vec2& p : stroke.points)
        sample.strokes.back().emplace_back(p.x, 1.0f - p.y);
    return sample;
}

class AutopilotStrokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Console::SetTerminalEnabled(false);
        std::string error;
        std::optional<LetterStrokes> loaded = LetterStrokes::Load(error);
        ASSERT_TRUE(loaded) << error;
        strokes = std::move(*loaded);
        // ReadAsAsked looks at the matrix result alone, so the histogram recognizer is left off.
        replay = glyph_tools::StrokeReplay::Open({.histogram = false}, error);
        ASSERT_TRUE(replay) << error;
    }
    // GoogleTest calls this even after a failed ASSERT in SetUp, so the terminal is switched back
    // on in that case too.
    void TearDown() override { engine::Console::SetTerminalEnabled(true); }

    // How many of `rounds` strokes of every letter the game reads as the letter asked for.
    int ReadAsAsked(float skill, int rounds, unsigned seed) {
        std::mt19937 random(seed);
        int right = 0;
        for (int round = 0; round < rounds; ++round)
            for (int k = 0; k < kDrawTypeCount; ++k) {
                const auto letter = static_cast<DrawTypes>(k);
                const glyph::Stroke stroke = strokes->Draw(letter, skill, random);
                EXPECT_GE(stroke.points.size(), 33u) << "over half a second at 60 points a second";
                const glyph_tools::ReplayResult result = replay->Replay(AsSample(stroke));
                // Compared with the letter asked for, not the one drawn, so a wrongly chosen
                // letter counts as a miss, as does a stroke with no matrix result.
                right += result.matrix && result.matrix->letter == letter;
            }
        return right;
    }

    std::optional<LetterStrokes> strokes;
    std::unique_ptr<glyph_tools::StrokeReplay> replay;
};

TEST_F(AutopilotStrokeTest, AtFullSkillTheGameReadsNearlyEveryLetterAndCarelessStrokesOftenFail) {
    // Eight rounds of five letters make 40 strokes: at least 95 percent must be read right at full
    // skill, at most 60 percent at none.
    EXPECT_GE(ReadAsAsked(1.0f, 8, 11), 38);  // of 40
    EXPECT_LE(ReadAsAsked(0.0f, 8, 11), 24);
}

TEST_F(AutopilotStrokeTest, TheSameSeedDrawsTheSameStrokeAndAnotherSeedADifferentOne) {
    // a and b start alike but are separate, because a draw moves its generator on; drawing twice
    // from a would not repeat the stroke.
    std::mt19937 a(5), b(5), c(6);
    const glyph::Stroke first = strokes->Draw(DrawTypes::S, 1.0f, a);
    EXPECT_EQ(first.points, strokes->Draw(DrawTypes::S, 1.0f, b).points);
    EXPECT_NE(first.points, strokes->Draw(DrawTypes::S, 1.0f, c).points);
    EXPECT_EQ(first.drawn, DrawTypes::S);
}

// What --help promises of a skill: the letter asked with probability s + (1 - s)/2, and letters that
// vary more in size and slant as s falls.
TEST_F(AutopilotStrokeTest, SkillSetsHowOftenTheLetterAskedIsDrawnAndHowMuchItsShapeVaries) {
    struct Spread {
        float rightShare;
        float widthSpread;  // standard deviation of the stroke's width in the unit box
    };
    auto measure = [&](float skill) {
        // The same seed at each skill, so that the runs differ by skill and not by starting point.
        std::mt19937 random(3);
        constexpr int kDraws = 600;
        int right = 0;
        double sum = 0, squares = 0;
        for (int i = 0; i < kDraws; ++i) {
            const glyph::Stroke stroke = strokes->Draw(DrawTypes::O, skill, random);
            right += stroke.drawn == DrawTypes::O;
            // Other letters have other widths and would blur the spread, so they count towards the
            // share alone.
            if (stroke.drawn != DrawTypes::O) continue;
            float low = 1e9f, high = -1e9f;
            for (const glm::vec2& p : stroke.points) {
                low = std::min(low, p.x);
                high = std::max(high, p.x);
            }
            sum += high - low;
            squares += (high - low) * (high - low);
        }
        const double mean = sum / right;
        // The deviation is the root of the mean square less the squared mean. Widths 0.4 and 0.6
        // give 0.26 - 0.25 = 0.01, so 0.1.
        return Spread{static_cast<float>(right) / kDraws,
                      static_cast<float>(std::sqrt(squares / right - mean * mean))};
    };
    const float skills[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    // Larger than a real spread, so the first skill passes and each later one is held against the
    // skill before it.
    float lastSpread = 1e9f;
    for (float skill : skills) {
        const Spread spread = measure(skill);
        // Skill 0.25 should give 0.25 + 0.75 / 2 = 0.625. Chance alone moves a share of 600 draws
        // by about 0.02, well inside the 0.05 allowed.
        EXPECT_NEAR(spread.rightShare, skill + (1.0f - skill) / 2.0f, 0.05f) << "skill " << skill;
        EXPECT_LT(spread.widthSpread, lastSpread) << "skill " << skill << ": a steadier hand varies less";
        lastSpread = spread.widthSpread;
    }
}

TEST(AutopilotLetters, ADamagedLetterFileNamesTheLetter) {
    std::string error;
    EXPECT_FALSE(
        LetterStrokes::Parse(R"({"letters": {"V": [[0, 1], [1, 0]], "I": [[0, 1]]}})", "l.json", error));
    EXPECT_EQ(error, "l.json: letters.I: expected at least 2 points");
    EXPECT_FALSE(LetterStrokes::Parse("[1, 2", "l.json", error));
    EXPECT_EQ(error, "l.json: expected an object with \"letters\"");
}

}  // namespace
