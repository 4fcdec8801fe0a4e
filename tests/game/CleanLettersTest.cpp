/*
 * Replays generated letters through the capture path at two sampling rates and expects both
 * recognizers to name the letter that was drawn. The rate and the seed come from the test
 * parameter.
 */
#include <gtest/gtest.h>
#include <ostream>

#include <engine/core/Console.h>

#include "CleanLetters.h"
#include "StrokeReplay.h"

namespace {

using glyph_tools::CaptureStatus;
using glyph_tools::CleanLetter;
using glyph_tools::StrokeReplay;

struct RateCase {
    const char* name;
    int rate;
    std::uint32_t seed;
};
// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class CleanLettersTest : public ::testing::TestWithParam<RateCase> {
protected:
    CleanLettersTest() { engine::Console::SetTerminalEnabled(false); }
    ~CleanLettersTest() override { engine::Console::SetTerminalEnabled(true); }
};

// A careful player's letters, drawn through the game's capture path as a gate sees them, are read
// right by both recognizers, whatever their size, slant, rotation, speed or the phone's rate.
TEST_P(CleanLettersTest, EveryCleanLetterIsReadRightByBothRecognizers) {
    std::string error;
    std::unique_ptr<StrokeReplay> replay = StrokeReplay::Open({.rate = GetParam().rate}, error);
    ASSERT_TRUE(replay) << error;
    for (const CleanLetter& clean : glyph_tools::MakeCleanLetters(12, GetParam().seed)) {
        SCOPED_TRACE(clean.description);
        const glyph_tools::ReplayResult result = replay->Replay(clean.sample, clean.variation);
        // The asserts come before the results are used, since either recognizer's result may be
        // empty.
        ASSERT_EQ(result.status, CaptureStatus::Captured);
        ASSERT_TRUE(result.matrix && result.histogram);
        // Compared as text so that a failure shows the letters' names.
        EXPECT_EQ(ToString(result.matrix->letter), ToString(clean.sample.letter))
            << "template " << result.matrixTemplate << ", similarity " << result.matrixSimilarity;
        EXPECT_EQ(ToString(result.histogram->letter), ToString(clean.sample.letter));
    }
}

// The last argument turns the case name into the test's suffix, so it may hold letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Phones, CleanLettersTest,
                         ::testing::Values(RateCase{"At60Hz", 60, 1}, RateCase{"At120Hz", 120, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
