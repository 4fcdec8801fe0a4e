#include <ostream>
#include <string>

#include <engine/render/Texture2D.h>

#include "Global/Gates/DrawGate.h"
#include "game/GateFixture.h"

namespace gate_tests {
namespace {

// A draw gate with an add/subtract operator from -10 to 10, its letter text and its frame.
class DrawGateTest : public GateTest {
protected:
    DrawGate& Gate(float z, DrawTypes letter = DrawTypes::Z, int useLimit = 1) {
        engine::GameObject& object = InactiveAt("Gate", z);
        auto& gate = object.AddComponent<DrawGate>();
        gate.drawType = letter;
        gate.useLimit = useLimit;
        gate._text = &Text("Letter");
        gate._normalizedGate = &Operator(OperatorType::SubAdd, -10, 10);
        gate._normalizedGate->SetOperatorNormalizedValue(0.5f);
        gate.drawFrame = &Renderer("Frame");
        gate.yellowMaterial = &yellow;
        gate.defaultMaterial = &plain;
        object.SetActive(true);
        return gate;
    }
    float Normalized(DrawGate& gate) { return gate._normalizedGate->OperatorNormalizedValue(); }
};

struct ReachCase {
    const char* name;
    float z;
    bool inReach;
};
void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawGateReachTest : public DrawGateTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(DrawGateReachTest, SwitchesDrawingOnlyStrictlyWithinForty) {
    DrawGate& gate = Gate(GetParam().z);
    Step();
    EXPECT_EQ(gate.InDrawArea(), GetParam().inReach);
    EXPECT_EQ(capture->isDraw, GetParam().inReach);
    EXPECT_EQ(capture->isUpdateMode, GetParam().inReach);
    EXPECT_EQ(gate.drawFrame->sharedMaterial.Get(), GetParam().inReach ? &yellow : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bounds, DrawGateReachTest,
                         ::testing::Values(ReachCase{"AtFortyIsOut", 40.0f, false},
                                           ReachCase{"JustInsideForty", 39.9f, true},
                                           ReachCase{"JustAboveZero", 0.1f, true},
                                           ReachCase{"AtZeroIsOut", 0.0f, false},
                                           ReachCase{"BehindTheCrowd", -3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawGateTest, ShowsItsLetterAndSwitchesOffWhenItPassesZero) {
    DrawGate& gate = Gate(10.0f, DrawTypes::O);
    EXPECT_EQ(gate._text->text, "O");
    Step();
    EXPECT_TRUE(capture->isDraw);
    gate.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_FALSE(capture->isDraw);
    EXPECT_FALSE(capture->isUpdateMode);
    EXPECT_EQ(gate.drawFrame->sharedMaterial.Get(), &plain);
}

// The gate follows the score of whichever letter was recognised, over 0.2 s, clamping through
// the operator: a perfect drawing of any letter is worth the maximum.
TEST_F(DrawGateTest, AClassificationTweensTheOperatorToTheRecognisedScore) {
    DrawGate& gate = Gate(20.0f, DrawTypes::Z);
    Step();
    Recognise(DrawTypes::V);
    EXPECT_NEAR(recognizer->GetSimilarity(DrawTypes::V), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Normalized(gate), 0.5f);
    Run(0.1);
    EXPECT_GT(Normalized(gate), 0.5f);
    EXPECT_LT(Normalized(gate), 1.5f);
    Run(0.15);
    EXPECT_NEAR(Normalized(gate), 1.5f, 1e-5f);
    EXPECT_EQ(gate._normalizedGate->OperatorValue(), 10.0f);
    EXPECT_EQ(gate._normalizedGate->_operatorText->text, "+10");
}

TEST_F(DrawGateTest, ScoresMapFromPointFourToPointEightUnclamped) {
    EXPECT_FLOAT_EQ(DrawGate::CalculateNormalizedValue(0.4f), 0.0f);
    EXPECT_FLOAT_EQ(DrawGate::CalculateNormalizedValue(0.6f), 0.5f);
    EXPECT_FLOAT_EQ(DrawGate::CalculateNormalizedValue(0.8f), 1.0f);
    EXPECT_FLOAT_EQ(DrawGate::CalculateNormalizedValue(0.2f), -0.5f);
    EXPECT_FLOAT_EQ(DrawGate::CalculateNormalizedValue(1.0f), 1.5f);
}

TEST_F(DrawGateTest, IgnoresClassificationsOutOfReach) {
    DrawGate& gate = Gate(45.0f);
    Step();
    Recognise(DrawTypes::V);
    Run(0.3);
    EXPECT_FLOAT_EQ(Normalized(gate), 0.5f);
}

// A capture with nothing drawn leaves the recognizer's earlier scores in place; the gate must not
// take them for a new drawing.
TEST_F(DrawGateTest, ACaptureWithNothingDrawnLeavesTheOperatorAndTheUses) {
    DrawGate& gate = Gate(20.0f);
    Step();
    Recognise(DrawTypes::V);
    Run(0.3);
    gate._normalizedGate->SetOperatorNormalizedValue(0.5f);
    engine::Texture2D& blank = Image(64, 64);
    capture->OnDrawed.Invoke(blank);
    Run(0.3);
    EXPECT_FLOAT_EQ(Normalized(gate), 0.5f);
    EXPECT_EQ(gate.useCount, 0);
    EXPECT_TRUE(capture->isDraw);
}

TEST_F(DrawGateTest, ASecondUseKeepsDrawingOnUntilItIsSpent) {
    DrawGate& gate = Gate(20.0f, DrawTypes::Z, 2);
    Step();
    capture->OnDrawSuccess.Invoke();
    EXPECT_EQ(gate.useCount, 1);
    EXPECT_TRUE(capture->isDraw);
    EXPECT_EQ(gate.drawFrame->sharedMaterial.Get(), &yellow);
    capture->OnDrawSuccess.Invoke();
    EXPECT_EQ(gate.useCount, 2);
    EXPECT_FALSE(capture->isDraw);
    EXPECT_FALSE(capture->isUpdateMode);
    EXPECT_EQ(gate.drawFrame->sharedMaterial.Get(), &plain);
    capture->OnDrawSuccess.Invoke();
    EXPECT_EQ(gate.useCount, 2);
}

// A locked gate still follows classifications that another gate's drawing brings, but those
// strokes are not its uses.
TEST_F(DrawGateTest, ALockedGateStillFollowsScoresButTakesNoMoreUses) {
    DrawGate& locked = Gate(20.0f);
    Step();
    capture->OnDrawSuccess.Invoke();
    EXPECT_FALSE(capture->isDraw);
    Gate(30.0f);
    Step();
    EXPECT_TRUE(capture->isDraw);
    Recognise(DrawTypes::S);
    capture->OnDrawSuccess.Invoke();
    Run(0.3);
    EXPECT_NEAR(Normalized(locked), 1.5f, 1e-5f);
    EXPECT_EQ(locked.useCount, 1);
}

TEST_F(DrawGateTest, WithoutARecognizerTheGateOnlyCountsStrokes) {
    engine::Destroy(recognizer->gameObject());
    Step();
    DrawGate& gate = Gate(20.0f);
    Step();
    capture->OnDrawSuccess.Invoke();
    EXPECT_EQ(gate.useCount, 1);
    EXPECT_FLOAT_EQ(Normalized(gate), 0.5f);
}

}  // namespace
}  // namespace gate_tests
