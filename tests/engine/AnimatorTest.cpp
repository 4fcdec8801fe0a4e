/*
 * Checks the animator's state machine by stepping a world by fixed amounts of time and reading
 * back the state name, the normalised time and the limb poses. Most checks share one small model
 * with three states; they set triggers or call Play, step, and compare with times worked out by
 * hand. A step that takes a transition enters the new state at time 0, so several tests spend one
 * step on entering before they measure. The last test builds its animator from scene text instead.
 */
#include <string>

#include <engine/anim/Animation.h>
#include <engine/anim/Animator.h>
#include <engine/anim/ParticleSystem.h>
#include <engine/core/Transform.h>
#include <engine/start/EngineStart.h>

#include "EngineFixture.h"

using engine::Animator;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::GameObject;

namespace {

// The runner's machine: idle and run loop, attack plays once and goes back to idle.
class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        engine::StartEngine(world(), engine::EngineSystems::Headless);
        GameObject& model = GameObject::Create("Model");
        for (const char* part : {"Body", "LeftLeg", "RightLeg"}) {
            GameObject& child = GameObject::Create(part);
            child.transform().SetParent(&model.transform(), false);
        }
        animator = &model.AddComponent<Animator>();  // wakes at once: the parts exist already
        // The values are name, length in seconds, whether it loops, pose, and the state that
        // follows a play-through. Tests below reach Run as index 1 and Attack as index 2, so the
        // order matters.
        animator->states = {{"Idle", 2.0f, true, "idle", ""},
                            {"Run", 0.5f, true, "run", ""},
                            {"Attack", 1.0f, false, "attack", "Idle"}};
        // Each transition is from, trigger, to; "*" matches whatever state is current.
        animator->transitions = {{"*", "isIdle", "Idle"}, {"*", "isRun", "Run"}, {"*", "isAttack", "Attack"}};
        // The component woke before it had any states, so the starting state is entered by hand.
        animator->Play("Idle");
    }
    // The leg must be a direct part of the model under this name; the result is the rotation the
    // animator wrote to its transform.
    glm::quat LegRotation(const char* leg) const { return animator->transform().Find(leg)->localRotation(); }

    Animator* animator = nullptr;
};

}  // namespace

// SetTrigger alone changes nothing; the step makes the move. None of that step's 0.1 s is credited
// to Run, so its time is still 0.
TEST_F(AnimatorTest, ATriggerMovesToItsStateInTheNextAnimationStep) {
    animator->SetTrigger("isRun");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Step(0.1);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_FALSE(animator->IsTriggerSet("isRun")) << "taking the transition consumes the trigger";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, NormalisedTimeCountsPlayThroughsAtTheAnimatorsSpeed) {
    animator->Play("Run");
    animator->speed = 0.5f;
    Step(0.25);
    // 0.25 s at speed 0.5 is 0.125 s of a 0.5 s state, a quarter. Four more such steps add 1,
    // giving 1.25 rather than a wrapped 0.25.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);
    Steps(4, 0.25);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.25f, 1e-5f)
        << "loops keep counting";
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "") << "there is only layer 0";
}

TEST_F(AnimatorTest, AStateThatDoesNotLoopGoesOnToItsNextStateAfterPlayingThrough) {
    animator->SetTrigger("isAttack");
    // This short step only enters Attack. The next two bring 0.5 s of its 1 s, and the two after
    // that reach the end and move on to Idle.
    Step(0.01);
    Steps(2, 0.25);
    EXPECT_EQ(animator->currentStateName(), "Attack");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
    Steps(2, 0.25);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// A state's length, loop and pose are read as it is entered, however it is entered: changed
// while it plays, they count from its next entry, and a state entered by a transition or after
// a play-through brings its own.
TEST_F(AnimatorTest, AStatesLengthLoopAndPoseAreReadWhenItIsEntered) {
    animator->Play("Attack");
    animator->states.edit()[2].loop = true;
    animator->states.edit()[2].length = 4.0f;
    // At 0.3 s a step, the old length of 1 s is passed in the fourth step. Idle starts at 0 there,
    // without the 0.2 s left over, and the fifth step gives 0.3 / 2 = 0.15.
    Steps(5, 0.3);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the attack it was playing still played once";
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.15f, 1e-5f)
        << "idle's own length, 2 s, entered by the play-through";

    animator->Play("Attack");
    Steps(4, 0.3);
    EXPECT_EQ(animator->currentStateName(), "Attack") << "entered again, it loops";
    // Four steps make 1.2 s of the new 4 s length. With the old length the attack would have ended
    // by now.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.3f, 1e-5f);

    animator->states.edit()[1].pose = "idle";
    animator->SetTrigger("isRun");
    // However long it is, this step only enters Run. The next 0.125 s is a quarter of Run's
    // length, where the run pose would have the legs at their widest, so a pitch of 0 proves the
    // idle pose is in use.
    Step(0.5);
    EXPECT_EQ(animator->currentStateName(), "Run");
    Step(0.125);
    EXPECT_EQ(animator->limbPose(Animator::Limb::LeftLeg).pitch, 0.0f)
        << "the pose run has now, entered by its transition";
    EXPECT_GT(animator->limbPose(Animator::Limb::Body).grow, 1.0f);
}

// Idle has no transition for isAttack, so the trigger stays set. Once isRun has led to Run, the
// second step finds the waiting trigger and goes on to Attack.
TEST_F(AnimatorTest, ATriggerWithoutATransitionWaitsForAStateThatHasOne) {
    animator->transitions = {{"Idle", "isRun", "Run"}, {"Run", "isAttack", "Attack"}};
    animator->SetTrigger("isAttack");
    Step(0.1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("isAttack"));
    animator->SetTrigger("isRun");
    Step(0.1);
    Step(0.1);
    EXPECT_EQ(animator->currentStateName(), "Attack");
}

TEST_F(AnimatorTest, RunningSwingsTheLegsInOppositeDirectionsAndIdleRestsThem) {
    animator->Play("Run");
    Step(0.125);  // a quarter of the stride: the legs at their widest
    const float left = glm::pitch(LegRotation("LeftLeg"));
    const float right = glm::pitch(LegRotation("RightLeg"));
    EXPECT_GT(std::fabs(left), glm::radians(20.0f));
    EXPECT_NEAR(left, -right, 1e-5f);
    animator->SetTrigger("isIdle");
    Step(0.01);
    EXPECT_NEAR(glm::pitch(LegRotation("LeftLeg")), 0.0f, 1e-5f);
}

// The time stays at 0 although half of Run's length passes.
TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsState) {
    animator->Play("Run");
    animator->SetEnabled(false);
    Step(0.25);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

TEST(AnimatorDataTest, StatesTransitionsAndParticleFieldsComeFromAFile) {
    engine::World world(std::make_unique<engine::ManualClock>());
    engine::RegisterAnimationComponents();
    // The capture has to exist before the scene loads, because the warning about the bad pose is
    // written during loading.
    engine::ConsoleCapture console;
    ASSERT_TRUE(world.LoadSceneFromText(R"({"objects": [{"name": "Aura", "components": [
        {"class": "Animator", "fields": {"defaultState": "Hidden", "speed": 2,
            "states": [{"name": "Hidden", "pose": "hidden"}, {"name": "Up", "length": 0.5, "loop": false,
                        "pose": "aura", "next": "Hidden"}, {"name": "Odd", "pose": "wobble"}],
            "transitions": [{"from": "*", "trigger": "isAuraIncrement", "to": "Up"}]}},
        {"class": "ParticleSystem", "fields": {"burstCount": 12, "startColor": "#ff0000", "gravityModifier": 1}}]}]})",
                                        "Aura.scene.json"));
    GameObject* aura = world.loadedScene().FindObject("Aura");
    ASSERT_NE(aura, nullptr);
    Animator& animator = *aura->GetComponent<Animator>();
    // No step has run: loading alone enters defaultState and applies its pose.
    EXPECT_EQ(animator.currentStateName(), "Hidden");
    EXPECT_EQ(aura->transform().localScale(), glm::vec3(0.0f)) << "the hidden pose from the first moment";
    ASSERT_EQ(animator.states.size(), 3u);
    EXPECT_FALSE(animator.states[1].loop);
    EXPECT_FLOAT_EQ(animator.speed, 2.0f);
    bool warned = false;
    // The warning concerns Odd, a state that is never entered, so poses are checked for the whole
    // list and not just on entry.
    for (const std::string& line : console.texts())
        warned |= line.find("Aura: state \"Odd\" has an unknown pose \"wobble\"") != std::string::npos;
    EXPECT_TRUE(warned) << "a bad pose is named with the object's path";
    const auto& particles = *aura->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(particles.burstCount, 12);
    EXPECT_EQ(particles.startColor, engine::Color(1, 0, 0, 1));
}
