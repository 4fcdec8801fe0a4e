// The members' animation driver: triggers sent only on a change, the run-or-idle rule of each side,
// the attack's callbacks, mirroring and the random pace.

#include <string>
#include <vector>

#include <engine/anim/Animator.h>
#include <engine/anim/PoseRenderer.h>
#include <engine/core/Random.h>

#include "CrowdFixture.h"
#include "Global/Crowd/CrowdMemberAnimController.h"

namespace {

using AnimationTest = CrowdTest;

}  // namespace

TEST_F(AnimationTest, APlayerMemberRunsWhileTheLevelScrollsAndIdlesOtherwise) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 1);
    CrowdMemberAnimController& anim = DriverOf(*crowd.memberList.front(), PlayerType::Player);
    Steps(2);
    EXPECT_EQ(anim.curentAnimState, "isIdle");
    EXPECT_EQ(anim._animator->currentStateName(), "Idle");
    MoveZ::Instance()->isMove = true;
    Steps(2);
    EXPECT_EQ(anim.curentAnimState, "isRun");
    EXPECT_EQ(anim._animator->currentStateName(), "Run");

    // Running on, nothing is sent again: a state changed behind the driver's back stays.
    anim._animator->Play("Idle");
    Steps(3);
    EXPECT_EQ(anim._animator->currentStateName(), "Idle");
    EXPECT_FALSE(anim._animator->IsTriggerSet("isRun"));

    MoveZ::Instance()->isMove = false;
    Steps(2);
    EXPECT_EQ(anim.curentAnimState, "isIdle");
}

TEST_F(AnimationTest, AnEnemyMemberRunsOnlyWhileItMovesInItsCrowd) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Enemy, 1);
    CrowdMember& member = *crowd.memberList.front();
    // The driver sits on the member's one object, so it watches the member's place in its crowd.
    CrowdMemberAnimController& anim = DriverOf(member, PlayerType::Enemy);
    Steps(2);
    member.transform().SetLocalPosition(member.destinationPos);  // on its slot
    Steps(2);
    EXPECT_EQ(anim.curentAnimState, "isIdle");
    member.destinationPos = {3, 0, 0};
    Steps(2);
    EXPECT_EQ(anim.curentAnimState, "isRun");
}

TEST_F(AnimationTest, AReusedMemberSendsItsTriggerAgain) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 1);
    CrowdMember* member = crowd.memberList.front().Get();
    Steps(2);
    crowd.Kill(0);
    crowd.Spawn();
    ASSERT_EQ(crowd.memberList.front(), member);
    EXPECT_EQ(DriverOf(*member, PlayerType::Player).curentAnimState, "");
}

TEST_F(AnimationTest, AnAttackCallsBackAtItsMidPointAndItsEnd) {
    engine::GameObject& unit = engine::GameObject::Create("Unit");
    unit.SetActive(false);
    auto& animator = unit.AddComponent<engine::Animator>();
    animator.states = {{"Idle", 1.0f, true, "idle", ""}, {"Attack", 0.5f, false, "attack", ""}};
    animator.transitions = {{"*", "isAttack", "Attack"}, {"*", "isIdle", "Idle"}};
    auto& anim = unit.AddComponent<KelvoStandardUtils::Scripts::Core::UnitAnimController>();
    anim._animator = &animator;
    unit.SetActive(true);
    Steps(2);

    std::vector<std::string> calls;
    anim.Attack([&] { calls.push_back("mid"); }, [&] { calls.push_back("end"); });
    EXPECT_EQ(anim.curentAnimState, "isAttack");
    Seconds(0.2);  // the attack state is 0.5 s long; the mid point is at 0.5 of it
    EXPECT_TRUE(calls.empty());
    Seconds(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"mid"}));
    Seconds(0.26);
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "end"}));
    anim.Attack(nullptr, nullptr);  // either callback may be absent
    Seconds(0.6);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AnimationTest, MirroringFlipsOnlyWhenAskedAndTwiceIsUnmirrored) {
    struct Case {
        const char* what;
        std::vector<bool> calls;
        float x;
    };
    const std::vector<Case> cases = {{"once", {true}, -1.0f},
                                     {"twice", {true, true}, 1.0f},
                                     {"false never changes it", {false, false}, 1.0f},
                                     {"false does not undo", {true, false}, -1.0f}};
    for (const Case& c : cases) {
        engine::GameObject& object = engine::GameObject::Create("Unit");
        auto& anim = object.AddComponent<KelvoStandardUtils::Scripts::Core::UnitAnimController>();
        for (bool mirror : c.calls)
            anim.SetMirror(mirror);
        EXPECT_EQ(object.transform().localScale().x, c.x) << c.what;
    }
}

TEST_F(AnimationTest, EachMemberPlaysAtItsOwnPaceWithinRange) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 30);
    int mirrored = 0;
    for (const auto& member : crowd.memberList) {
        CrowdMemberAnimController& anim = DriverOf(*member, PlayerType::Player);
        EXPECT_GE(anim._animator->speed, 0.85f);
        EXPECT_LE(anim._animator->speed, 1.0f);
        const engine::PoseModel* model =
            member->gameObject().GetComponent<engine::PoseRenderer>()->ModelOf(*anim._animator);
        mirrored += model->scale.x < 0.0f ? 1 : 0;
    }
    EXPECT_GT(mirrored, 0);
    EXPECT_LT(mirrored, 30);
}

// A side's model draws its mirror and pace the first time that side is shown, as a model that woke
// with its side would: a seeded run draws the same numbers in the same order as before, and a
// member that never fought for a side never drew for it.
TEST_F(AnimationTest, ASidesMirrorAndPaceAreDrawnWhenThatSideIsFirstShown) {
    engine::Random::Seed(11);
    const bool playerMirror = engine::Random::Range(0, 2) == 0;
    const float playerPace = engine::Random::Range(0.85f, 1.0f);
    const bool enemyMirror = engine::Random::Range(0, 2) == 0;
    const float enemyPace = engine::Random::Range(0.85f, 1.0f);
    const auto mirrored = [](CrowdMember& member, PlayerType side) {
        const CrowdMemberAnimController& driver = DriverOf(member, side);
        return member.gameObject().GetComponent<engine::PoseRenderer>()->ModelOf(*driver._animator)->scale.x <
               0.0f;
    };

    engine::Random::Seed(11);
    CrowdManager& players = MakeCrowd(PlayerType::Player, 1);
    CrowdMember& member = *players.memberList.front();
    EXPECT_EQ(DriverOf(member, PlayerType::Player)._animator->speed, playerPace);
    EXPECT_EQ(mirrored(member, PlayerType::Player), playerMirror);
    EXPECT_EQ(DriverOf(member, PlayerType::Enemy)._animator->speed, 1.0f);  // not drawn yet

    engine::Random::Seed(11);
    CrowdManager& enemies = MakeCrowd(PlayerType::Enemy, 1);
    CrowdMember& enemy = *enemies.memberList.front();
    EXPECT_EQ(DriverOf(enemy, PlayerType::Enemy)._animator->speed, enemyPace);
    EXPECT_EQ(mirrored(enemy, PlayerType::Enemy), enemyMirror);

    // The spawn growth scales the member's object; the mirror is the model's and stays.
    Seconds(0.6);
    EXPECT_EQ(enemy.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(mirrored(enemy, PlayerType::Enemy), enemyMirror);
}
