// The run on the shipped Game scene: scrolling started and stopped with gameplay, the level lost
// when the player's crowd is gone, and the player's crowd found anew when a level is rebuilt.

#include <string>
#include <vector>

#include <engine/core/Random.h>

#include <engine/physics/Collider.h>

#include "GAME/Scripts/Crowd/CrowdMember.h"
#include "GAME/Scripts/Run/GameController.h"
#include "Global/Crowd/CrowdManager.h"
#include "Global/Gates/FinishGate.h"
#include "Global/Scene/MoveZ.h"
#include "KelvoSDK/Scripts/States/GamePlayState.h"
#include "KelvoSDK/Scripts/States/LevelFailedState.h"
#include "ShellFixture.h"
#include "Tools/LevelResultLabel.h"

using GAME::Scripts::GameController;

namespace {

// Stands on the shipped scene and its real assets, so counts and sizes in these tests come from
// that data. The accessors look their object up at every call instead of keeping it, so after a
// level is rebuilt track() gives the new level's track. Call LoadGame first: they dereference what
// the scene provides.
class RunTest : public ShellTest {
protected:
    void LoadGame() {
        engine::Paths::SetAssetsFolder({});  // the real assets
        // Seeded before the load, so that random draws made while the scene is built repeat from
        // run to run as well.
        engine::Random::Seed(1);
        const engine::LoadResult loaded = world().LoadScene("scenes/Game.scene.json");
        ASSERT_TRUE(loaded) << loaded.error;
        Steps(2);
    }
    // Returns void because ASSERT_TRUE leaves the function with a bare return.
    static void Press(const char* button) {
        ASSERT_TRUE(engine::Find<shell::UIInputManager>()->CallInvokable(button));
    }
    static MoveZ& move() { return *MoveZ::Instance(); }
    static GameController& controller() { return *GameController::Instance(); }
    engine::Transform& track() { return *levels().currentLevelObject->transform().Find("Track"); }
};

}  // namespace

TEST_F(RunTest, ScrollingStartsATenthOfASecondIntoGameplayAndStopsATenthAfterLeavingIt) {
    LoadGame();
    EXPECT_FALSE(move().isMove);
    Press("PlayButton");
    // 0.05 s is short of the tenth; the next 0.06 s brings it to 0.11 s. Neither step lands on the
    // limit itself, where rounding would decide.
    Step(0.05);
    EXPECT_FALSE(move().isMove);
    Step(0.06);
    EXPECT_TRUE(move().isMove);
    const float z = track().position().z;
    Step(0.1);
    // The default scroll is 7.5 units a second toward -z, so 0.1 s moves the track by 0.75.
    EXPECT_NEAR(track().position().z, z - 0.75f, 1e-4f);

    Press("PauseButton");  // time stands still: the stop waits, and so does the level
    Steps(10);
    EXPECT_TRUE(move().isMove);
}

TEST_F(RunTest, EnteringAndLeavingWithinATenthLeavesTheLevelStill) {
    LoadGame();
    Press("PlayButton");
    Step(0.03);
    Press("HomeButton");
    // The start asked for on entering gameplay gets twelve frames to show itself; isMove read
    // right after the button would not tell a dropped start from a late one.
    Steps(12);
    EXPECT_FALSE(move().isMove);
}

TEST_F(RunTest, AnEmptyPlayerCrowdFailsTheLevelInTheNextGameplayFrameAndOnlyOnce) {
    LoadGame();
    Press("PlayButton");
    Steps(2);
    CrowdManager& player = *controller().player;
    EXPECT_EQ(player.type, PlayerType::Player);
    player.UpdateCount(0);
    // Emptying the crowd reports nothing by itself. The loss is noticed by the frame that follows,
    // which is why the count goes from 0 to 1 across a single step.
    EXPECT_EQ(CountMessage("VANTA Level failed :1"), 0);
    Steps(1);
    EXPECT_EQ(CountMessage("VANTA Level failed :1"), 1);
    EXPECT_EQ(game().stateMachine().currentState(), shell::LevelFailedState::Instance);
    // The crowd stays empty all this time, so a loss reported per frame would push the count and
    // the publisher's list past one.
    Steps(30);
    EXPECT_EQ(CountMessage("VANTA Level failed :1"), 1);
    EXPECT_EQ(publisher->events, (std::vector<std::string>{"started 1", "failed 1"}));
}

TEST_F(RunTest, ARebuiltLevelsCrowdIsThePlayerNotTheOneGoingAway) {
    LoadGame();
    // A Ref turns false when its object is destroyed, so the old crowd can be checked below
    // without reading a dead object.
    const engine::Ref<CrowdManager> first = controller().player;
    ASSERT_TRUE(first);
    Press("NextLevelButton");  // the old level is destroyed at the end of this frame
    const engine::Ref<CrowdManager> found = controller().player;
    // Both levels' crowds exist at this moment. The controller must already have picked the new
    // one, though a plain search by type could still come upon the old.
    EXPECT_NE(found, first);
    Steps(2);
    EXPECT_FALSE(first);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->gameObject().transform().IsChildOf(levels().currentLevelObject->transform()));

    Press("PlayButton");
    // Emptying the crowd found must lose level 2, which shows that the controller watches this
    // crowd and not merely stores it.
    found->UpdateCount(0);
    Steps(2);
    EXPECT_EQ(CountMessage("VANTA Level failed :2"), 1);
}

TEST_F(RunTest, WithNoPlayerCrowdFindingFailsKeepsTheOldOneAndTheLevelEventIsNotCutShort) {
    LoadGame();
    const engine::Ref<CrowdManager> kept = controller().player;
    // With each crowd turned into an enemy, the search for a player's crowd has nothing to match.
    for (CrowdManager* crowd : engine::FindAll<CrowdManager>())
        crowd->type = PlayerType::Enemy;
    EXPECT_THROW(controller().FindPlayer(), std::logic_error);
    // The search has to succeed before the field is written; an exception midway leaves the former
    // crowd in place.
    EXPECT_EQ(controller().player, kept);

    console.Clear();
    // The same failure reached through the event is logged once and does not leave the handler, so
    // whoever raised the event carries on.
    controller().On_LevelInitialized();  // as the level manager raises it, mid-build
    ASSERT_EQ(WarningsAndErrors().size(), 1u);
    EXPECT_NE(WarningsAndErrors()[0].find("Sequence contains no matching element"), std::string::npos);
    EXPECT_EQ(controller().player, kept);
}

TEST_F(RunTest, TheMultiplierScalesTheScrollOfEveryRootInWorldSpace) {
    LoadGame();
    engine::GameObject& parent = engine::GameObject::Create("Parent");
    // The parent's scale of 4 and quarter turn would show a scroll made in local space: the child
    // would slide along world x, and four times as far.
    parent.transform().SetLocalScale(glm::vec3(4.0f));
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    engine::GameObject& child = engine::GameObject::Create("Child");
    child.transform().SetParent(&parent.transform());
    move().moveList.emplace_back(&child.transform());
    // Set by hand, so the scroll runs without entering gameplay.
    move().isMove = true;
    move().SetMultiplier(2.0f);
    const glm::vec3 start = child.transform().position();
    Step(0.1);
    // 7.5 a second x 2 x 0.1 s = 1.5. The step after the reset adds the plain 0.75, which makes
    // 2.25.
    EXPECT_NEAR(child.transform().position().z, start.z - 1.5f, 1e-4f);
    EXPECT_NEAR(child.transform().position().x, start.x, 1e-4f);
    move().RestoreMultiplierDefault();
    Step(0.1);
    EXPECT_NEAR(child.transform().position().z, start.z - 2.25f, 1e-4f);
}

TEST_F(RunTest, LevelOnePlayedWithoutGatesIsLostToALargerCrowdOnce) {
    LoadGame();
    Press("PlayButton");
    CrowdManager& player = *controller().player;
    std::vector<CrowdManager*> enemies;
    for (CrowdManager* crowd : engine::FindAll<CrowdManager>())
        if (crowd->type == PlayerType::Enemy) enemies.push_back(crowd);
    ASSERT_EQ(enemies.size(), 3u);

    // The sizes each crowd had when its fight with the player began.
    std::vector<std::pair<int, int>> meetings;
    std::vector<int> before;
    for (CrowdManager* enemy : enemies)
        before.push_back(enemy->Count());
    int playerBefore = player.Count();
    // The cap of 1200 frames ends the test with a failed check, not a hang, if the level is never
    // lost.
    for (int frame = 0; frame < 1200 && CountMessage("VANTA Level failed :1") == 0; ++frame) {
        Step();
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            // Enemy i is noted when exactly i meetings are on the list, so each is noted once, at
            // its first loss. This needs the enemies listed in the order the player reaches them;
            // out of order, one would be missed and the size check below would fail.
            if (enemies[i]->Count() < before[i] && meetings.size() == i)
                meetings.emplace_back(playerBefore, before[i]);
            before[i] = enemies[i]->Count();
        }
        // Updated after the enemies are looked at: the pair then holds the player's size from the
        // frame before the first losses. Moved above the loop, it would already lack the members
        // lost in this frame.
        playerBefore = player.Count();
    }
    ASSERT_EQ(meetings.size(), 3u) << "the crowd met every enemy crowd in turn";
    EXPECT_EQ(meetings[0], std::make_pair(20, 6));
    EXPECT_LT(meetings[2].first, meetings[2].second) << "the last crowd is the larger";
    EXPECT_EQ(player.Count(), 0);
    EXPECT_GT(enemies[2]->Count(), 0);
    Steps(60);
    EXPECT_EQ(CountMessage("VANTA Level failed :1"), 1);
    EXPECT_EQ(game().stateMachine().currentState(), shell::LevelFailedState::Instance);
}

// Level 1's whole x2 glass absorbs a crowd of 20: a score of 40, two of its three stars (10, 30,
// 60), and the card says so. After a relaunch a smaller crowd at the x3 glass scores 36, which is
// no new best: the card shows the 40 kept in the settings store.
TEST_F(RunTest, TheCompletedCardShowsTheScoreStarsAndTheBestKeptAcrossALaunch) {
    // Plays level 1 from a fresh load to its end at the given gate and returns the card, or null
    // when there is none. The checks inside are EXPECT, since ASSERT cannot be used in a function
    // that returns a value.
    const auto winAt = [&](const char* gateName, int crowd) {
        LoadGame();
        Press("PlayButton");
        Steps(2);
        CrowdManager& player = *controller().player;
        player.UpdateCount(crowd);
        Steps(1);
        auto* gate = track().Find(gateName)->gameObject().GetComponent<FinishGate>();
        // Hands the gate one collider after another instead of waiting for the scroll. The loop
        // ends because each touch takes the front member out of the list; a gate that left it
        // there would keep this running.
        while (player.Count() > 0)
            gate->OnTriggerEnter(*player.memberList.front()->gameObject().GetComponent<engine::Collider>());
        Steps(2);
        const std::vector<glyph::LevelResultLabel*> cards = engine::FindAll<glyph::LevelResultLabel>();
        EXPECT_EQ(cards.size(), 1u) << "one card, on the shown panel";
        return cards.empty() ? nullptr : cards.front();
    };
    const glyph::LevelResultLabel* card = winAt("FinishRow/FinishGate_2", 20);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->scoreText->text, "SCORE 40");
    EXPECT_EQ(card->bestText->text, "NEW BEST!");
    // A star is lit when it has the starOn colour. 40 reaches 10 and 30 but not 60, hence two lit
    // and one dark.
    std::vector<bool> lit;
    for (const auto& star : card->starTexts)
        lit.push_back(star->color == card->starOn);
    EXPECT_EQ(lit, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(settings().GetInt("best_level_1"), 40);

    Relaunch();
    // 12 x 3 = 36, under the stored 40. The card is fetched again because the scene has been
    // loaded anew.
    card = winAt("FinishRow/FinishGate_3", 12);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->scoreText->text, "SCORE 36");
    EXPECT_EQ(card->bestText->text, "BEST 40");
}
