// Crowds and their members: the ring layout, the pull and its delays, growing and shrinking
// through the pool, contacts, fights and the death effect.

#include <cmath>
#include <string>
#include <vector>

#include <engine/anim/ParticleSystem.h>
#include <engine/core/Layers.h>
#include <engine/physics/Physics.h>
#include <engine/physics/SphereCollider.h>

#include "CrowdFixture.h"
#include "Global/Crowd/CrowdMemberParticle.h"
#include "Global/Crowd/PlayerTypeExtensions.h"
#include "KelvoStandardUtils/Scripts/Core/Utils.h"

using KelvoStandardUtils::Scripts::Core::Utils;

namespace {

// A slot's index in the crowd and where it must lie, relative to the crowd's centre, at a ring
// spacing of 0.85.
struct SlotCase {
    int index;
    glm::vec3 position;
};

// GoogleTest finds this by argument lookup and prints it for a failing case; without it the
// message shows the struct's raw bytes.
void PrintTo(const SlotCase& c, std::ostream* out) {
    *out << "index " << c.index;
}

class RingLayoutTest : public ::testing::TestWithParam<SlotCase> {};

// Distance from the crowd's centre on the ground; height is left out.
float Radius(const glm::vec3& p) {
    return std::hypot(p.x, p.z);
}

}  // namespace

TEST_P(RingLayoutTest, SlotLiesOnItsRingAtItsAngle) {
    const glm::vec3 p = Utils::CalculateCircularPositionWithIndex(GetParam().index, 0.85f);
    EXPECT_NEAR(p.x, GetParam().position.x, 1e-4f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_NEAR(p.z, GetParam().position.z, 1e-4f);
}

// The cases fit rings of radius 0.85 r with (r + 1) squared slots: 1 to 4, 5 to 13, 14 to 29, then
// from 30 on. Angles run from +z toward +x in equal parts, and a ring's last slot closes the full
// turn straight ahead. Index 5 is the first of nine, at 40 degrees: x = 1.7 sin 40 = 1.0927, z =
// 1.7 cos 40 = 1.3023. The indices chosen sit on both sides of each change of ring.
INSTANTIATE_TEST_SUITE_P(Slots, RingLayoutTest,
                         ::testing::Values(SlotCase{0, {0, 0, 0}}, SlotCase{1, {0.85f, 0, 0}},
                                           SlotCase{2, {0, 0, -0.85f}}, SlotCase{3, {-0.85f, 0, 0}},
                                           SlotCase{4, {0, 0, 0.85f}},  // ring 1 ends ahead
                                           SlotCase{5, {1.0927f, 0, 1.3023f}},
                                           SlotCase{13, {0, 0, 1.7f}},  // ring 2: 9 slots
                                           SlotCase{14, {0.9758f, 0, 2.3559f}}, SlotCase{29, {0, 0, 2.55f}},
                                           SlotCase{30, {0.8455f, 0, 3.2932f}}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                             // GoogleTest takes just letters, digits and underscores in a case
                             // name, and the names must differ.
                             return "Index" + std::to_string(info.param.index);
                         });

TEST(PlayerTypeTest, OppositeSwapsTheSidesAndTheirNamesAreTheTags) {
    EXPECT_EQ(PlayerTypeExtensions::Opposite(PlayerType::Player), PlayerType::Enemy);
    EXPECT_EQ(PlayerTypeExtensions::Opposite(PlayerType::Enemy), PlayerType::Player);
    EXPECT_EQ(PlayerTypeName(PlayerType::Player), "Player");
    EXPECT_EQ(PlayerTypeName(PlayerType::Enemy), "Enemy");
}

TEST(UtilsTest, RandomVectorsAreUnitLongInTheEnabledAxesAndZeroWithNone) {
    engine::Random::Seed(3);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 flat = Utils::RandomNormalizedVector(true, false, true);
        ASSERT_EQ(flat.y, 0.0f);
        ASSERT_NEAR(glm::length(flat), 1.0f, 1e-5f);
    }
    // With no axis enabled the length is 0, and dividing by it would give NaN; the result has to
    // be a plain zero vector.
    EXPECT_EQ(Utils::RandomNormalizedVector(false, false, false), glm::vec3(0.0f));
    const std::vector<int> none;
    // An empty list yields the default value, 0 for int, which looks the same as a drawn 0. A null
    // list throws instead.
    EXPECT_EQ(Utils::Random(&none), 0);
    EXPECT_THROW(Utils::Random<int>(nullptr), std::invalid_argument);
}

TEST_F(CrowdTest, AnEmptyCrowdStaysValidAndKillOnlyWarns) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 0);
    crowd.Kill(0);
    Steps(3);
    EXPECT_EQ(crowd.Count(), 0);
    // Compares the whole console, so it also shows that three frames with an empty crowd log
    // nothing more.
    EXPECT_EQ(console.texts(), (std::vector<std::string>{"There is no member in crowd"}));
}

TEST_F(CrowdTest, SpawnedMembersCarryTheirSideAndStartOnTheirSlots) {
    CrowdManager& enemies = MakeCrowd(PlayerType::Enemy, 4, {0, 0, 30});
    ASSERT_EQ(enemies.Count(), 4);
    for (int i = 0; i < enemies.Count(); ++i) {
        const auto& member = enemies.memberList[static_cast<std::size_t>(i)];
        EXPECT_EQ(member->gameObject().tag(), "Enemy");
        EXPECT_EQ(member->gameObject().layer(), CrowdMember::kSideLayers[1]);
        EXPECT_EQ(member->owner, &enemies);
        EXPECT_EQ(member->transform().parent(), &enemies.transform());
        const glm::vec3 slot =
            KelvoStandardUtils::Scripts::Core::Utils::CalculateCircularPositionWithIndex(i, 0.85f);
        // The scatter is a step of fixed length 0.2 in a random direction, so the distance from
        // the slot equals 0.2 and is not merely below it.
        EXPECT_NEAR(glm::length(member->transform().localPosition() - slot), 0.2f, 1e-5f) << i;
        EXPECT_FALSE(Shows(*member, PlayerType::Player)) << i;
        EXPECT_TRUE(Shows(*member, PlayerType::Enemy)) << i;
    }
    // Back from the pool on the other side, it moves to that side's layer with its tag.
    const engine::Ref<CrowdMember> gone = enemies.memberList.back();
    // Index 3 is the last of the four, the member held in gone. Its object survives in the pool,
    // and the next crowd takes that same object.
    enemies.Kill(3);
    CrowdManager& players = MakeCrowd(PlayerType::Player, 1);
    ASSERT_EQ(players.memberList.front(), gone);
    EXPECT_EQ(gone->gameObject().tag(), "Player");
    EXPECT_EQ(gone->gameObject().layer(), CrowdMember::kSideLayers[0]);
    EXPECT_TRUE(Shows(*gone, PlayerType::Player));
    EXPECT_FALSE(Shows(*gone, PlayerType::Enemy));
}

TEST_F(CrowdTest, UpdateCountToTheSameCountChangesNothing) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 5);
    // A copy of the references: equality below means the same members in the same order, not just
    // five of them.
    const auto before = crowd.memberList;
    crowd.UpdateCount(5);
    EXPECT_EQ(crowd.memberList, before);
    EXPECT_EQ(crowd.lastIncrement, 0);
}

TEST_F(CrowdTest, ShrinkingBelowZeroStopsAtZeroAndRecordsTheRequest) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 5);
    const engine::Ref<CrowdMember> first = crowd.memberList.front();
    crowd.UpdateCount(2);
    EXPECT_EQ(crowd.Count(), 2);
    EXPECT_EQ(crowd.memberList.front(), first);  // the last ones go
    crowd.UpdateCount(-3);
    EXPECT_EQ(crowd.Count(), 0);
    // The increment is what was asked for, -3 - 2 = -5, although there were just two members left
    // to remove.
    EXPECT_EQ(crowd.lastIncrement, -5);
}

TEST_F(CrowdTest, ANegativeIndexCountsFromTheBackInsteadOfReadingOutside) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 3);
    const engine::Ref<CrowdMember> last = crowd.memberList.back();
    // With three members -1 wraps to index 2. C++'s % keeps the sign (-7 % 2 is -1), so the wrap
    // must lift a negative remainder into range.
    crowd.Kill(-1);
    EXPECT_EQ(crowd.Count(), 2);
    // A removed member is switched off, not destroyed, so the reference can still be read here.
    EXPECT_FALSE(last->gameObject().activeSelf());
    crowd.Kill(-7);  // -7 mod 2 = 1
    EXPECT_EQ(crowd.Count(), 1);
}

TEST_F(CrowdTest, GrowingLaysOutOnceJustAfterTheLastSpawnOnTheRings) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 3);
    Steps(5);
    // lastCount is the size at the latest layout. It lags behind Count() while a layout is
    // pending, and the tests below read it to tell when one has happened.
    ASSERT_EQ(crowd.lastCount, 3);
    crowd.UpdateCount(10);
    ASSERT_EQ(crowd.Count(), 10);
    // New members stand on their slots at once, flat on the ground, and are not pulled off them.
    for (int i = 3; i < 10; ++i) {
        const CrowdMember& member = *crowd.memberList[static_cast<std::size_t>(i)];
        const float ring = i <= 4 ? 0.85f : 1.7f;
        // Indices 3 and 4 complete ring 1, and 5 to 9 lie on ring 2. The scatter of 0.2 can change
        // the radius by at most that much.
        EXPECT_NEAR(Radius(member.transform().localPosition()), ring, 0.2f + 1e-4f) << "index " << i;
        EXPECT_EQ(member.transform().localPosition().y, 0.0f) << i;
        // The target equals the place where the member stands, so the pull has no distance to
        // cover.
        EXPECT_EQ(member.destinationPos, member.transform().localPosition()) << i;
    }

    Step();  // the first physics step comes 0.02 s later, past the 0.01 s delay
    EXPECT_EQ(crowd.lastCount, 10);
    for (int i = 0; i < 10; ++i) {
        const float ring = i == 0 ? 0.0f : i <= 4 ? 0.85f : 1.7f;
        // Read from the targets and not the positions: the three older members are still on their
        // way when the layout has just run.
        const float radius = Radius(crowd.memberList[static_cast<std::size_t>(i)]->destinationPos);
        EXPECT_NEAR(radius, ring, 0.2f + 1e-4f) << "index " << i;
    }
}

TEST_F(CrowdTest, ABurstOfRemovalsClosesRanksOnceHalfASecondAfterTheLast) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 10);
    Steps(2);
    ASSERT_EQ(crowd.lastCount, 10);
    // Every removal starts the half second again. By the end of the third round 0.6 s have passed
    // since the first removal, so a wait counted from that one would already have laid the crowd
    // out.
    for (int kill = 0; kill < 3; ++kill) {
        crowd.Kill(0);
        Seconds(0.2);
        EXPECT_EQ(crowd.lastCount, 10) << "no layout between removals";
    }
    Seconds(0.28);  // 0.48 s after the third removal
    EXPECT_EQ(crowd.lastCount, 10);
    // 0.52 s after the last removal: one layout for all three, straight from 10 to 7.
    Seconds(0.04);
    EXPECT_EQ(crowd.lastCount, 7);
}

TEST_F(CrowdTest, AMemberCoversAFifthOfTheWayToItsSlotEachStep) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 1);
    CrowdMember& member = *crowd.memberList.front();
    member.destinationPos = {1.0f, 0.0f, 0.0f};
    member.transform().SetLocalPosition(glm::vec3(0.0f));
    // Marks the crowd as laid out at its present size; a layout now would replace the target set
    // above.
    crowd.lastCount = 1;
    Step();
    // A fifth of the remaining way each time: 0.2 x 1 = 0.2, then 0.2 + 0.2 x 0.8 = 0.36. The pull
    // slows as the member gets near.
    EXPECT_NEAR(member.transform().localPosition().x, 0.2f, 1e-6f);
    Step();
    EXPECT_NEAR(member.transform().localPosition().x, 0.36f, 1e-6f);
}

TEST_F(CrowdTest, AReusedMemberGrowsInAndSwitchesItsTriggerOnAfterHalfASecond) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 1);
    CrowdMember* member = crowd.memberList.front().Get();
    auto* trigger = member->gameObject().GetComponent<engine::SphereCollider>();
    EXPECT_FALSE(trigger->enabled);
    // Long enough for the first spawn's own delay to run out, so it cannot switch the trigger on
    // during the second.
    Seconds(1.0);
    crowd.Kill(0);
    // Switched off by hand, so that the later true can come from the second spawn alone.
    trigger->enabled = false;
    crowd.Spawn();
    ASSERT_EQ(crowd.memberList.front(), member);
    EXPECT_EQ(member->destinationPos, member->transform().localPosition()) << "it stays on its slot";
    EXPECT_NEAR(Radius(member->destinationPos), 0.2f, 1e-4f) << "slot 0, the centre, with the scatter";
    EXPECT_NEAR(member->transform().localScale().y, 0.5f, 1e-6f);
    // 0.24 s is inside the half second; the next 0.3 s makes 0.54 s, when the trigger is on and
    // the growth from 0.5 to 1 is over.
    Seconds(0.24);
    EXPECT_FALSE(trigger->enabled);
    EXPECT_GT(member->transform().localScale().y, 0.5f);
    Seconds(0.3);
    EXPECT_TRUE(trigger->enabled);
    EXPECT_NEAR(member->transform().localScale().y, 1.0f, 1e-6f);
}

TEST_F(CrowdTest, AMemberDiesOnlyOnTouchingTheOtherSidesTag) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 1);
    // A new member's trigger is off for its first half second, and until then no touch would
    // count.
    Seconds(1.0);
    engine::GameObject& probe = engine::GameObject::Create("Probe");
    probe.transform().SetPosition({0, 0.5f, 40});
    auto& sphere = probe.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 0.5f;
    // Raised by the probe's radius, to put the sphere around the member's body and not half below
    // the ground.
    const glm::vec3 onMember = crowd.memberList.front()->transform().position() + glm::vec3(0, 0.5f, 0);

    probe.SetTag("Player");
    probe.transform().SetPosition(onMember);
    Steps(2);
    EXPECT_EQ(crowd.Count(), 1) << "its own side";

    // Taken away for one step so that the contact ends. Coming back with the other tag begins a
    // new one; a tag changed during a contact would not announce itself.
    probe.transform().SetPosition({0, 0.5f, 40});
    Step();
    probe.SetTag("Enemy");
    probe.transform().SetPosition(onMember);
    Step();
    EXPECT_EQ(crowd.Count(), 0);
}

TEST_F(CrowdTest, TwoCrowdsTradeMembersOneForOneAndBothCloseRanksAtTheFrameEnd) {
    CrowdManager& players = MakeCrowd(PlayerType::Player, 8);
    CrowdManager& enemies = MakeCrowd(PlayerType::Enemy, 5, {0, 0, 6});
    // Lets the triggers of both crowds come on before they meet.
    Seconds(1.0);
    int lastSeen = -1;
    for (int step = 0; step < 200 && enemies.Count() > 0; ++step) {
        // Closes the gap of 6 by 0.15 a step, slow enough for the front members to touch first.
        enemies.transform().SetPosition(enemies.transform().position() + glm::vec3(0, 0, -0.15f));
        Step();
        // Checked after every step, so a contact that cost one side two members or the other none
        // fails at the step where it happened.
        EXPECT_EQ(8 - players.Count(), 5 - enemies.Count()) << "step " << step;
        lastSeen = step;
    }
    ASSERT_EQ(enemies.Count(), 0) << "no fight after " << lastSeen << " steps";
    EXPECT_EQ(players.Count(), 3);
    // PullCrowd ran on both crowds at the end of the frame that emptied the enemies.
    EXPECT_FLOAT_EQ(players.lastPullTime, enemies.lastPullTime);
    // The fight is over but the ranks are still those of 8. The layout waits half a second from
    // the last pull: not yet at 0.48 s, done at 0.54 s.
    EXPECT_EQ(players.lastCount, 8);
    Seconds(0.48);
    EXPECT_EQ(players.lastCount, 8);
    Seconds(0.06);
    EXPECT_EQ(players.lastCount, 3);
}

TEST_F(CrowdTest, TheDeathEffectTakesItsSidesColourAndGoesBackToThePoolAfterItsDelay) {
    CrowdManager& players = MakeCrowd(PlayerType::Player, 1);
    CrowdManager& enemies = MakeCrowd(PlayerType::Enemy, 1, {0, 0, 20});
    players.Kill(0);
    enemies.Kill(0);
    const auto effects = engine::FindAll<CrowdMemberParticle>();
    ASSERT_EQ(effects.size(), 2u);
    // The effect's colour index is the side: 0 for the player, 1 for the enemy. This relies on
    // FindAll listing the effects in the order of the two kills.
    const engine::Color colours[] = {effects[0]->colors[0], effects[1]->colors[1]};
    for (int side = 0; side < 2; ++side) {
        auto* particles =
            effects[static_cast<std::size_t>(side)]->gameObject().GetComponent<engine::ParticleSystem>();
        EXPECT_EQ(particles->startColor, colours[side]) << "side " << side;
        EXPECT_TRUE(particles->isPlaying());
    }
    // The effect appears where the member died, within the 0.2 scatter of the crowd's centre at z
    // = 20.
    EXPECT_NEAR(effects[1]->transform().position().z, 20.0f, 0.25f);
    // 1.48 s and then 1.52 s stand on either side of the 1.5 s delay.
    Seconds(1.48);
    EXPECT_EQ(engine::Count<CrowdMemberParticle>(), 2);
    Seconds(0.04);
    EXPECT_EQ(engine::Count<CrowdMemberParticle>(), 0);
    // A count of zero alone could mean that the effects were destroyed; finding both here shows
    // that they wait for reuse.
    EXPECT_EQ(pool().passivePool[std::type_index(typeid(CrowdMemberParticle))].size(), 2u);
}

TEST_F(CrowdTest, TheShippedPhysicsSettingsKeepEachCrowdFromItselfOnly) {
    const int player = CrowdMember::kSideLayers[0], enemy = CrowdMember::kSideLayers[1];
    // The layer numbers in the code and the names in the project settings are kept apart and must
    // agree, or members would land on a layer with other collision rules.
    EXPECT_EQ(engine::Layers::NameToLayer("Player Crowd"), player);
    EXPECT_EQ(engine::Layers::NameToLayer("Enemy Crowd"), enemy);
    // Members of one crowd stand closer than their colliders are wide and would otherwise raise
    // contacts among themselves all the time.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(player, player));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(enemy, enemy));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(player, enemy));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(player, 0)) << "gates and obstacles";
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(enemy, 0));
}
