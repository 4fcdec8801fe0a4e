/*
 * Checks how a draw gate reacts to its distance, to recognised letters and to finished strokes.
 * Gate builds one at a chosen z, Draw sends a hand-written bitmap through the capture's event, and
 * the fixture's Recognise announces a perfect letter without a bitmap. Reach is settled during a
 * frame, so a test steps once after placing a gate and before it sends events. Scores and uses
 * arrive separately: a classification moves the operator through a tween, while OnDrawSuccess
 * counts a use.
 */
#include <ostream>
#include <string>
#include <vector>

#include <engine/render/Texture2D.h>

#include "Global/Gates/DrawGate.h"
#include "game/GateFixture.h"

namespace gate_tests {
namespace {

// A draw gate with an add/subtract operator from -10 to 10, its letter text and its frame.
class DrawGateTest : public GateTest {
protected:
    // The object stays inactive until its fields are set, because activation already writes the
    // letter text. The caller still has to step a frame before the gate acts on its distance.
    DrawGate& Gate(float z, DrawTypes letter = DrawTypes::Z, int useLimit = 1) {
        engine::GameObject& object = InactiveAt("Gate", z);
        auto& gate = object.AddComponent<DrawGate>();
        gate.drawType = letter;
        gate.useLimit = useLimit;
        gate._text = &Text("Letter");
        gate._normalizedGate = &Operator(OperatorType::SubAdd, -10, 10);
        // Starts in the middle of the range, so a move in either direction shows and a later 0.5
        // means that nothing moved it.
        gate._normalizedGate->SetOperatorNormalizedValue(0.5f);
        gate.drawFrame = &Renderer("Frame");
        gate.yellowMaterial = &yellow;
        gate.defaultMaterial = &plain;
        object.SetActive(true);
        return gate;
    }
    float Normalized(DrawGate& gate) { return gate._normalizedGate->OperatorNormalizedValue(); }

    // A drawing from rows written top row first ("1" for ink), handed over as the capture does.
    void Draw(const std::vector<std::string>& rowsFromTop) {
        // The row count also serves as the width, so each row must be as long as there are rows; a
        // shorter one would be read past its end.
        const int size = static_cast<int>(rowsFromTop.size());
        engine::Texture2D& image = Image(size, size);
        // Texture rows count from the bottom, so the text is turned over: in a 7-row drawing the
        // row at index 1 lands at y = 5. Without this a Z would arrive mirrored.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                image.SetPixel(x, size - 1 - y,
                               rowsFromTop[y][x] == '1' ? engine::Color::White() : engine::Color::Black());
        image.Apply();
        capture->OnDrawed.Invoke(image);
    }
};

struct ReachCase {
    const char* name;
    float z;
    bool inReach;
};
// GoogleTest finds this function by argument lookup and prints the case's name instead of its raw
// bytes.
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
    // Out of reach the frame has no material at all rather than the plain one: a gate that has not
    // been in reach leaves its frame alone.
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
    // Read before the first frame, since activation alone must write the letter.
    EXPECT_EQ(gate._text->text, "O");
    Step();
    EXPECT_TRUE(capture->isDraw);
    // At exactly 0 the gate has left its reach, so the next frame must undo what the first one
    // switched on, this time giving the frame its plain material.
    gate.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_FALSE(capture->isDraw);
    EXPECT_FALSE(capture->isUpdateMode);
    EXPECT_EQ(gate.drawFrame->sharedMaterial.Get(), &plain);
}

// A Z gate scores the Z in every recognition, whichever letter won it: a clean O is a Z drawn
// badly and must not earn the operator a clean Z earns, and a smudge read as Z earns what it is
// worth as a Z.
struct ScoreCase {
    const char* name;
    std::vector<std::string> drawing;
    DrawTypes best;                  // the letter the recogniser announces
    float minOperator, maxOperator;  // the +/- value the gate ends on, range -10 to 10
};
void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawGateScoreTest : public DrawGateTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(DrawGateScoreTest, TheGateTweensToTheScoreOfItsOwnLetter) {
    const ScoreCase& c = GetParam();
    DrawGate& gate = Gate(20.0f, DrawTypes::Z);
    Step();
    Draw(c.drawing);
    // V is the first candidate and the values 1 to 4 challenge it with a strict comparison, so a
    // tie stays with the earlier letter.
    DrawTypes best = DrawTypes::V;
    for (int k = 1; k < 5; ++k)
        if (recognizer->GetSimilarity(static_cast<DrawTypes>(k)) > recognizer->GetSimilarity(best))
            best = static_cast<DrawTypes>(k);
    EXPECT_EQ(best, c.best);
    // Uses the Z score even when O wins. A Z score of 0.7, for example, maps to (0.7 - 0.4) / 0.4
    // = 0.75, which is 5 on a linear range from -10 to 10.
    const float target = DrawGate::CalculateNormalizedValue(recognizer->GetSimilarity(DrawTypes::Z));
    EXPECT_FLOAT_EQ(Normalized(gate), 0.5f) << "the change is a tween, not a jump";
    // Fifteen frames of 1/60 s, by the end of which the tween must have arrived.
    Run(0.25);
    EXPECT_NEAR(Normalized(gate), target, 1e-5f);
    EXPECT_GE(gate._normalizedGate->OperatorValue(), c.minOperator);
    EXPECT_LE(gate._normalizedGate->OperatorValue(), c.maxOperator);
}

INSTANTIATE_TEST_SUITE_P(
    OwnLetter, DrawGateScoreTest,
    ::testing::Values(ScoreCase{"ItsLetterDrawnWell",
                                {"0000000", "0111110", "0000100", "0001000", "0010000", "0111110", "0000000"},
                                DrawTypes::Z,
                                10.0f,
                                10.0f},
                      ScoreCase{"ItsLetterDrawnBadly",
                                {"0000000", "0000010", "0010110", "0101110", "0111010", "0100110", "0000000"},
                                DrawTypes::Z,
                                4.0f,
                                6.0f},
                      ScoreCase{"AnotherLetterDrawnWell",
                                {"0000000", "0011100", "0100010", "0100010", "0100010", "0011100", "0000000"},
                                DrawTypes::O,
                                5.0f,
                                7.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The mapping is (score - 0.4) / 0.4. A score of 0.2 gives -0.5 and a perfect 1.0 gives 1.5, so
// callers must expect results outside 0 to 1.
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
    Recognise(DrawTypes::Z);
    Run(0.3);
    EXPECT_FLOAT_EQ(Normalized(gate), 0.5f);
}

// A capture with nothing drawn leaves the recognizer's earlier scores in place; the gate must not
// take them for a new drawing.
TEST_F(DrawGateTest, ACaptureWithNothingDrawnLeavesTheOperatorAndTheUses) {
    DrawGate& gate = Gate(20.0f);
    Step();
    // Fills the recognizer with real scores, which a gate that reacted to the blank capture would
    // pick up again.
    Recognise(DrawTypes::V);
    Run(0.3);
    // Puts the operator back by hand, so that a second tween towards the old scores would show.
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
    // A stroke after the limit is ignored, so the count stops at 2 instead of running on.
    capture->OnDrawSuccess.Invoke();
    EXPECT_EQ(gate.useCount, 2);
}

// A locked gate still follows classifications that another gate's drawing brings, but those
// strokes are not its uses.
TEST_F(DrawGateTest, ALockedGateStillFollowsScoresButTakesNoMoreUses) {
    DrawGate& locked = Gate(20.0f);
    Step();
    // The single use is spent here, which locks the gate and switches drawing off.
    capture->OnDrawSuccess.Invoke();
    EXPECT_FALSE(capture->isDraw);
    // A second gate in reach turns drawing back on for the shared capture, so events flow again
    // while the first gate is locked.
    Gate(30.0f);
    Step();
    EXPECT_TRUE(capture->isDraw);
    Recognise(DrawTypes::Z);
    capture->OnDrawSuccess.Invoke();
    Run(0.3);
    // A perfect Z scores 1, and (1 - 0.4) / 0.4 = 1.5 is kept without clamping.
    EXPECT_NEAR(Normalized(locked), 1.5f, 1e-5f);
    EXPECT_EQ(locked.useCount, 1);
}

TEST_F(DrawGateTest, WithoutARecognizerTheGateOnlyCountsStrokes) {
    // The recognizer goes and a frame passes before the gate is built, so the gate wakes in a
    // scene without one. Strokes must still count, while the operator has no scores to follow.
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
