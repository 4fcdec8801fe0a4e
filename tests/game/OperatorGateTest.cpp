/*
 * Checks how an operator gate derives its value from a normalized quality, how it shows that
 * value, and what the value does to the size of a crowd. The sign carries the operation: -12 as
 * SubAdd subtracts 12, and -1.1 as DivMul divides by 1.1. OperatorText and CountAfter are static
 * and run from tables without a world. The other tests build a gate with Operator, change it
 * through SetOperatorNormalizedValue or its fields, and read back its text, colours and fill bar.
 */
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include "Global/Gates/DrawGate.h"
#include "Global/Gates/NormalizedGate.h"
#include "game/GateFixture.h"

namespace gate_tests {
namespace {

struct TextCase {
    const char* name;
    OperatorType type;
    float value;
    const char* shown;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class OperatorTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(OperatorTextTest, ShowsTheNumberAPlayerReads) {
    const TextCase& c = GetParam();
    EXPECT_EQ(NormalizedGate::OperatorText(c.type, c.value), c.shown);
}

// Two significant digits for what they hold; whole hundreds and more without an exponent.
INSTANTIATE_TEST_SUITE_P(
    Operators, OperatorTextTest,
    ::testing::Values(TextCase{"AddOne", OperatorType::SubAdd, 1.0f, "+1"},
                      TextCase{"AddZeroIsPositive", OperatorType::SubAdd, 0.0f, "+0"},
                      TextCase{"SubtractTwelve", OperatorType::SubAdd, -12.0f, "-12"},
                      TextCase{"AddAHundred", OperatorType::SubAdd, 100.0f, "+100"},
                      TextCase{"AddAHundredAndFifty", OperatorType::SubAdd, 150.0f, "+150"},
                      TextCase{"SubtractAThousandAndOne", OperatorType::SubAdd, -1001.0f, "-1001"},
                      TextCase{"MultiplyTwoAndAHalf", OperatorType::DivMul, 2.5f, "x2.5"},
                      TextCase{"MultiplyPiKeepsTwoDigits", OperatorType::DivMul, 3.14f, "x3.1"},
                      TextCase{"DivideOnePointOne", OperatorType::DivMul, -1.1f, "÷1.1"},
                      TextCase{"MultiplyRoundingUpToAHundred", OperatorType::DivMul, 99.7f, "x100"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SnapCase {
    const char* name;
    OperatorType type;
    // Equal limits pin the interpolated value, so such a case tests the snapping or truncation
    // alone.
    float minValue;
    float maxValue;
    float normalized;
    // The value after clamping, snapping and truncation, not the raw interpolation.
    float value;
    const char* shown;
};
void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.name;
}

class OperatorSnapTest : public GateTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(OperatorSnapTest, InterpolatesSnapsAndTruncates) {
    const SnapCase& c = GetParam();
    NormalizedGate& gate = Operator(c.type, c.minValue, c.maxValue);
    gate.SetOperatorNormalizedValue(c.normalized);
    EXPECT_FLOAT_EQ(gate.OperatorValue(), c.value);
    EXPECT_EQ(gate._operatorText->text, c.shown);
    EXPECT_EQ(gate.OperatorNormalizedValue(), c.normalized);  // stored unclamped
}

// Between -10 and 10 a quality of 0.5 interpolates to 0, and since adding nothing is not offered
// it becomes +1. Past the ends the value stops at a limit, so 1.5 gives 10. Sums lose their
// fraction (4.99 gives 4, -7.9 gives -7), while a factor too close to zero becomes 1.1 or -1.1 by
// its sign (0.5 gives x1.1, -0.3 gives ÷1.1).
INSTANTIATE_TEST_SUITE_P(
    Ranges, OperatorSnapTest,
    ::testing::Values(
        SnapCase{"BelowZeroIsTheMinimum", OperatorType::SubAdd, -10, 10, -0.5f, -10, "-10"},
        SnapCase{"ZeroIsTheMinimum", OperatorType::SubAdd, -10, 10, 0.0f, -10, "-10"},
        SnapCase{"HalfwayZeroSnapsToPlusOne", OperatorType::SubAdd, -10, 10, 0.5f, 1, "+1"},
        SnapCase{"OneIsTheMaximum", OperatorType::SubAdd, -10, 10, 1.0f, 10, "+10"},
        SnapCase{"AboveOneIsTheMaximum", OperatorType::SubAdd, -10, 10, 1.5f, 10, "+10"},
        SnapCase{"AddsTruncateTowardZero", OperatorType::SubAdd, 4.99f, 4.99f, 0.5f, 4, "+4"},
        SnapCase{"SubtractsTruncateTowardZero", OperatorType::SubAdd, -7.9f, -7.9f, 0.5f, -7, "-7"},
        SnapCase{"SmallFactorBecomesTimesOnePointOne", OperatorType::DivMul, 0.5f, 0.5f, 0.5f, 1.1f, "x1.1"},
        SnapCase{"SmallNegativeBecomesDivideByOnePointOne", OperatorType::DivMul, -0.3f, -0.3f, 0.5f, -1.1f,
                 "÷1.1"},
        SnapCase{"LargeAddsShowWhole", OperatorType::SubAdd, 0, 200, 0.5f, 100, "+100"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GateTest, APanelTakesItsColourAtOnceWhenCreatedAndFadesOnASignChange) {
    NormalizedGate& gate = Operator(OperatorType::SubAdd, -10, 10, 5.0f);
    EXPECT_EQ(gate.PanelColor(), NormalizedGate::blueColor);
    EXPECT_EQ(gate._operatorText->text, "+5");
    EXPECT_TRUE(gate.blueParticle->activeSelf());
    EXPECT_FALSE(gate.redParticle->activeSelf());

    // Quality 0 gives the minimum of -10, so the sign turns negative. The particles switch within
    // this call, while the panel colour needs time to follow.
    gate.SetOperatorNormalizedValue(0.0f);
    EXPECT_EQ(gate.PanelColor(), NormalizedGate::blueColor);  // the fade starts from blue
    EXPECT_FALSE(gate.blueParticle->activeSelf());
    EXPECT_TRUE(gate.redParticle->activeSelf());
    Run(0.1);
    const engine::Color midway = gate.PanelColor();
    EXPECT_GT(midway.r, 0.0f);
    EXPECT_LT(midway.r, 1.0f);
    // After 0.3 seconds in total the colour must equal redColor exactly, so the fade has to end on
    // its target and not just near it.
    Run(0.2);
    EXPECT_EQ(gate.PanelColor(), NormalizedGate::redColor);
}

TEST_F(GateTest, TheFillBarShowsTheQualityClampedAndGrowsFromItsLeftEdge) {
    NormalizedGate& gate = Operator(OperatorType::SubAdd, -10, 10);
    gate.SetOperatorNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(gate.SliderFill(), 0.25f);
    // The bar shrinks about its centre, so it must also move left to keep its edge in place. With
    // a full width of 1, the centre goes to (0.25 - 1) / 2 = -0.375, and the left edge stays at
    // -0.375 - 0.125 = -0.5.
    EXPECT_FLOAT_EQ(gate.sliderImage->transform().localPosition().x, -0.375f);
    gate.SetOperatorNormalizedValue(1.5f);
    EXPECT_FLOAT_EQ(gate.SliderFill(), 1.0f);
}

TEST_F(GateTest, AnUnknownOperatorTypeIsAnErrorThatLeavesTheText) {
    NormalizedGate& gate = Operator(OperatorType::SubAdd, -10, 10, 3.0f);
    // This value matches no case that UpdateUI handles, so it must throw before it writes; the
    // text keeps the +3 from the gate's creation.
    gate._operatorType = static_cast<OperatorType>(7);
    EXPECT_THROW(gate.UpdateUI(false), std::out_of_range);
    EXPECT_EQ(gate._operatorText->text, "+3");
}

struct ApplyCase {
    const char* name;
    OperatorType type;
    float value;
    int before;
    int after;
};
void PrintTo(const ApplyCase& c, std::ostream* os) {
    *os << c.name;
}

class OperatorApplyTest : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(OperatorApplyTest, GivesTheCrowdsNewSize) {
    const ApplyCase& c = GetParam();
    EXPECT_EQ(DrawGate::CountAfter(c.type, c.value, c.before), c.after);
}

// Results are cut and not rounded: 10 / 3 gives 3, and 10 / 1.1 is about 9.09 and gives 9. A
// subtraction may pass zero, as 10 - 15 = -5 does, so a caller has to expect a negative count.
INSTANTIATE_TEST_SUITE_P(
    CrowdOfTen, OperatorApplyTest,
    ::testing::Values(ApplyCase{"AddFive", OperatorType::SubAdd, 5, 10, 15},
                      ApplyCase{"SubtractFifteenGoesBelowZero", OperatorType::SubAdd, -15, 10, -5},
                      ApplyCase{"MultiplyTwoAndAHalf", OperatorType::DivMul, 2.5f, 10, 25},
                      ApplyCase{"MultiplyOnePointOne", OperatorType::DivMul, 1.1f, 10, 11},
                      ApplyCase{"DivideByTwo", OperatorType::DivMul, -2, 10, 5},
                      ApplyCase{"DivideByThreeTruncates", OperatorType::DivMul, -3, 10, 3},
                      ApplyCase{"DivideByOnePointOne", OperatorType::DivMul, -1.1f, 10, 9},
                      ApplyCase{"NobodyMultipliedIsNobody", OperatorType::DivMul, 3, 0, 0},
                      ApplyCase{"NobodyPlusTwoIsTwo", OperatorType::SubAdd, 2, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A gate turns a small factor into 1.1 or -1.1 beforehand, as the snap cases show. CountAfter does
// not adjust its input in that way but throws, with the value in the text.
TEST(OperatorApply, AFactorBetweenMinusOneAndOneIsRefusedWithItsValue) {
    try {
        DrawGate::CountAfter(OperatorType::DivMul, 0.5f, 10);
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "OperatorValue is not expected value:0.5");
    }
    // The value 2 is a valid factor, so the unknown operator type alone must cause this error.
    EXPECT_THROW(DrawGate::CountAfter(static_cast<OperatorType>(2), 2, 10), std::out_of_range);
}

}  // namespace
}  // namespace gate_tests
