// The next level copied ahead while the result screen shows: the level it builds, its crowds and
// their members are those a copy made on the spot gives, and a copy for another level is never used.

#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <engine/anim/Animator.h>
#include <engine/anim/PoseRenderer.h>
#include <engine/core/Random.h>
#include <engine/core/Routine.h>

#include "GAME/Scripts/Crowd/CrowdMember.h"
#include "Global/Crowd/CrowdManager.h"
#include "KelvoStandardUtils/Scripts/Core/PoolManager.h"
#include "ShellFixture.h"

using KelvoStandardUtils::Scripts::Core::PoolManager;

namespace {

// What a player sees of a member on the level's first frame, and its place in creation order
// (FindAll's order, which is also the order its contacts are told in).
struct MemberState {
    std::string crowd;
    std::size_t slot = 0;
    glm::vec3 local{0.0f};
    glm::vec3 destination{0.0f};
    float speed = 0.0f;
    float mirror = 0.0f;
    std::string tag;
    int layer = 0;
    bool operator==(const MemberState&) const = default;
};

void PrintTo(const MemberState& m, std::ostream* os) {
    *os << m.crowd << "[" << m.slot << "] at (" << m.local.x << ", " << m.local.z << ") speed " << m.speed
        << " mirror " << m.mirror << " " << m.tag;
}

MemberState StateOf(const GAME::Scripts::CrowdMember& member) {
    MemberState m;
    const CrowdManager* crowd = member.owner.Get();
    m.crowd = crowd ? crowd->gameObject().Path() : "(none)";
    if (crowd)
        for (std::size_t i = 0; i < crowd->memberList.size(); ++i)
            if (crowd->memberList[i] == &member) m.slot = i;
    m.local = member.transform().localPosition();
    m.destination = member.destinationPos;
    auto* animator = member.gameObject().GetComponent<engine::Animator>();
    m.speed = animator ? animator->speed : -1.0f;
    auto* renderer = member.gameObject().GetComponent<engine::PoseRenderer>();
    const engine::PoseModel* model = renderer && animator ? renderer->ModelOf(*animator) : nullptr;
    m.mirror = model ? model->scale.x : 0.0f;
    m.tag = member.gameObject().tag();
    m.layer = member.gameObject().layer();
    return m;
}

// Every crowd's members in slot order, then the members FindAll sees in creation order (the order
// their contacts are told in; members taken from the old level's pool are left out of it).
std::vector<MemberState> Members() {
    std::vector<MemberState> members;
    for (const CrowdManager* crowd : engine::FindAll<CrowdManager>())
        for (const auto& member : crowd->memberList)
            if (member) members.push_back(StateOf(*member));
    for (const GAME::Scripts::CrowdMember* member : engine::FindAll<GAME::Scripts::CrowdMember>())
        members.push_back(StateOf(*member));
    return members;
}

int MembersInCrowds() {
    int count = 0;
    for (const CrowdManager* crowd : engine::FindAll<CrowdManager>())
        count += crowd->Count();
    return count;
}

class LevelPrebuildTest : public ShellTest {
protected:
    void LoadGame(int level) {
        engine::Paths::SetAssetsFolder({});  // the shipped levels
        settings().SetInt("level", level);
        const engine::LoadResult loaded = world().LoadScene("scenes/Game.scene.json");
        ASSERT_TRUE(loaded) << loaded.error;
        Steps(2);
    }
    long long Copies() { return PoolManager::Instance()->createdCount(); }
    // Presses `button` inside a frame, as a player's tap comes, with the random numbers started
    // from `seed` as a seeded run would draw them; the frame is run.
    void PressSeeded(const char* button, unsigned seed) {
        world().StartRoutine(Press(button, seed));
        Step();
    }
    static engine::Routine Press(std::string button, unsigned seed) {
        co_await engine::NextFrame();
        engine::Random::Seed(seed);
        EXPECT_TRUE(engine::Find<shell::UIInputManager>()->CallInvokable(button)) << button;
    }
};

constexpr int kResultScreenFrames = 20;  // enough to copy the biggest level's first members

TEST_F(LevelPrebuildTest, ALevelCopiedAheadStartsWithTheCrowdsACopyOnTheSpotGives) {
    LoadGame(19);
    levels().Success();
    Steps(kResultScreenFrames);
    const std::vector<std::string> shownCrowds = [] {
        std::vector<std::string> paths;
        for (const CrowdManager* crowd : engine::FindAll<CrowdManager>())
            paths.push_back(crowd->gameObject().Path());
        return paths;
    }();
    for (const std::string& path : shownCrowds)
        EXPECT_TRUE(path.starts_with("Level_19(Clone)/")) << path << ": the copy ahead woke early";
    const long long copiedAhead = Copies();

    PressSeeded("NextLevelButton", 11);
    EXPECT_EQ(Copies(), copiedAhead) << "the build frame copied members instead of taking the prepared ones";
    const std::vector<MemberState> prepared = Members();
    Step();
    EXPECT_EQ(static_cast<int>(engine::FindAll<GAME::Scripts::CrowdMember>(true).size()), MembersInCrowds())
        << "copies made ahead and not used are left over";

    // The same level again, from a level with no result screen before it: copied on the spot.
    PressSeeded("PreLevelButton", 5);
    const long long before = Copies();
    PressSeeded("NextLevelButton", 11);
    EXPECT_GT(Copies(), before) << "this build should have copied on the spot";
    const std::vector<MemberState> onTheSpot = Members();
    ASSERT_FALSE(onTheSpot.empty());
    EXPECT_EQ(prepared, onTheSpot);
    EXPECT_TRUE(WarningsAndErrors().empty()) << WarningsAndErrors().front();
}

// Members put back before the outcome wait in the pool, and the next level's first spawns take them
// (still there in the frame that replaces their level): only the spawns after them are copied ahead.
TEST_F(LevelPrebuildTest, MembersWaitingInThePoolAreTakenFirstAndOnlyTheRestIsCopiedAhead) {
    LoadGame(18);
    int putBack = 30;
    for (CrowdManager* crowd : engine::FindAll<CrowdManager>())
        for (; putBack > 0 && crowd->Count() > 1; --putBack) {
            const engine::Ref<GAME::Scripts::CrowdMember> member = crowd->memberList.front();
            crowd->memberList.erase(crowd->memberList.begin());
            PoolManager::Instance()->Destroy<GAME::Scripts::CrowdMember>(*member);
        }
    const long long atOutcome = Copies();
    levels().Success();
    Steps(kResultScreenFrames);
    const long long copiedAhead = Copies();

    PressSeeded("NextLevelButton", 11);

    EXPECT_EQ(Copies(), copiedAhead) << "the build frame copied members";
    int asked = 0;
    for (const CrowdManager* crowd : engine::FindAll<CrowdManager>()) {
        EXPECT_EQ(crowd->Count(), crowd->initialCount) << crowd->gameObject().Path();
        asked += crowd->initialCount;
    }
    EXPECT_EQ(copiedAhead - atOutcome, asked - 30) << "the members waiting in the pool were copied as well";
    EXPECT_EQ(world().loadedScene().FindObject("Next level, prepared"), nullptr);
    EXPECT_TRUE(WarningsAndErrors().empty()) << WarningsAndErrors().front();
}

struct OutcomeCase {
    int level;
    bool won;
    const char* button;
    int built;
    bool copiedAhead;  // the build takes what the result screen prepared
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << (c.won ? "won " : "lost ") << c.level << ", " << c.button << " builds " << c.built;
}

class LevelPrebuildOutcomeTest : public LevelPrebuildTest,
                                 public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(LevelPrebuildOutcomeTest, OnlyTheLevelTheResultScreenLeadsToIsCopiedAhead) {
    const OutcomeCase c = GetParam();
    LoadGame(c.level);
    if (c.won)
        levels().Success();
    else
        levels().Fail();
    Steps(kResultScreenFrames);
    const long long before = Copies();

    ASSERT_TRUE(buttons().CallInvokable(c.button));
    Step();

    EXPECT_EQ(levels().currentLevel->levelId, c.built);
    EXPECT_EQ(Copies() == before, c.copiedAhead);
    EXPECT_EQ(static_cast<int>(engine::FindAll<GAME::Scripts::CrowdMember>(true).size()), MembersInCrowds())
        << "members copied for another build are left over";
    EXPECT_EQ(world().loadedScene().FindObject("Next level, prepared"), nullptr);
    EXPECT_TRUE(WarningsAndErrors().empty()) << WarningsAndErrors().front();
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LevelPrebuildOutcomeTest,
                         ::testing::Values(OutcomeCase{3, true, "NextLevelButton", 4, true},
                                           OutcomeCase{20, true, "NextLevelButton", 1, true},
                                           OutcomeCase{6, false, "RestartLevelButton", 6, true},
                                           OutcomeCase{6, false, "NextLevelButton", 7, false},
                                           OutcomeCase{3, true, "PreLevelButton", 2, false}));

}  // namespace
