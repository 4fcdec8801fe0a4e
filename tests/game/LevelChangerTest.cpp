/*
 * Checks that a LevelChanger adds one handler to the gameplay state's entered event and one to its
 * exited event, and takes both off when its object is destroyed. The state is reached through the
 * static GamePlayState::Instance, which outlives a test, so the fixture releases the program's
 * states before and after each one. A changer made after the state is hooked at once; one made
 * before it hooks on the next step, or logs an error if there is still no state.
 */
#include <memory>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/States/GamePlayState.h"
#include "KelvoSDK/Scripts/States/State.h"
#include "KelvoStandardUtils/Scripts/Core/LevelChanger.h"
#include "ServiceFrameworkFixture.h"

namespace {

using Assets::KelvoSDK::Scripts::GamePlayState;
using Assets::KelvoSDK::Scripts::State;
using KelvoStandardUtils::Scripts::Core::LevelChanger;

struct Probe {
    void Hit() { ++hits; }
    int hits = 0;
};

class LevelChangerTest : public ServiceFrameworkTest {
protected:
    LevelChangerTest() { State::ReleaseProgramStates(); }
    ~LevelChangerTest() override { State::ReleaseProgramStates(); }

    static engine::GameObject& AddChanger(const char* name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.AddComponent<LevelChanger>();
        return object;
    }
};

TEST_F(LevelChangerTest, HooksEntryAndExitWhileItLivesAndLeavesOnlyOthersBehind) {
    auto state = std::make_shared<GamePlayState>();
    ASSERT_EQ(GamePlayState::Instance, state.get());
    Probe probe;
    state->Gameplay_OnEntered.Add(&probe, &Probe::Hit);

    engine::GameObject& first = AddChanger("First");
    engine::GameObject& second = AddChanger("Second");
    // Entry holds the probe and one handler per changer; exit holds two because the probe listens
    // to entry alone.
    EXPECT_EQ(state->Gameplay_OnEntered.size(), 3u);
    EXPECT_EQ(state->Gameplay_OnExited.size(), 2u);
    state->Gameplay_OnEntered.Invoke();
    state->Gameplay_OnExited.Invoke();
    EXPECT_EQ(probe.hits, 1);

    world().Destroy(first);
    EXPECT_EQ(state->Gameplay_OnEntered.size(), 2u);
    world().Destroy(second);
    EXPECT_EQ(state->Gameplay_OnEntered.size(), 1u) << "only the probe is left";
    EXPECT_TRUE(state->Gameplay_OnExited.empty());
    state->Gameplay_OnEntered.Invoke();
    EXPECT_EQ(probe.hits, 2);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LevelChangerTest, WokenBeforeTheGameplayStateItHooksAtStartOrSaysWhyNot) {
    AddChanger("Early");
    auto state = std::make_shared<GamePlayState>();
    // Creating the state does not hook a changer that is already waiting; that takes the Step
    // below.
    EXPECT_TRUE(state->Gameplay_OnEntered.empty());
    Step();
    EXPECT_EQ(state->Gameplay_OnEntered.size(), 1u);
    EXPECT_EQ(state->Gameplay_OnExited.size(), 1u);
    EXPECT_TRUE(Errors().empty());

    // Dropping the test's pointer leaves Instance empty, so Orphan finds nothing to hook.
    state.reset();
    AddChanger("Orphan");
    Step();
    EXPECT_EQ(Errors(),
              std::vector<std::string>{
                  "LevelChanger on Orphan: there is no gameplay state to hook (GamePlayState::Instance is "
                  "empty); the game manager makes it when it wakes"});
}

}  // namespace
