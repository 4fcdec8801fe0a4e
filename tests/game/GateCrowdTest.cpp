/*
 * Runs gates, finish gates and an attacking blade against real crowds made from the member
 * template. Contacts are not simulated: a test takes a member's collider with Touching and calls
 * OnTriggerEnter itself, then looks at the crowd's count, the gate's state and the scroller's
 * speed. Finish gates also listen to the recognizer, so their tests place the gate in reach, step
 * a frame and then announce letters. Wins are read from the console.
 */
#include <string>
#include <vector>

#include <engine/anim/Animator.h>
#include <engine/audio/AudioClip.h>
#include <engine/physics/Collider.h>
#include <engine/physics/SphereCollider.h>
#include <engine/start/EngineStart.h>

#include "GAME/Scripts/Crowd/CrowdMember.h"
#include "GAME/Scripts/Obstacles/AttackCrowdMember.h"
#include "GAME/Scripts/Run/GameController.h"
#include "Global/Crowd/CrowdManager.h"
#include "Global/Feedback/CrowdAura.h"
#include "Global/Feedback/PopupCrowdCount.h"
#include "Global/Gates/DrawGate.h"
#include "Global/Gates/FinishGate.h"
#include "Global/Scene/MoveZ.h"
#include "KelvoSDK/Scripts/Managers/LumoAudioManager.h"
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"
#include "KelvoStandardUtils/Scripts/Core/PoolManager.h"
#include "Tools/GameSounds.h"
#include "game/GateFixture.h"

namespace gate_tests {
namespace {

using GAME::Scripts::CrowdMember;

// A player crowd and an enemy crowd made from the game's member template, the scroller, and a
// level manager with no level in play, whose refusal to count a win shows that one was claimed.
class GateCrowdTest : public GateTest {
protected:
    // The singleton is reset before a new level manager is added, so that an instance from an
    // earlier test does not stand in its way.
    GateCrowdTest() {
        LumoSingletonManager<Assets::KelvoSDK::Scripts::LumoLevelManager>::ResetForNewWorld();
        engine::GameObject::Create("Pool").AddComponent<KelvoStandardUtils::Scripts::Core::PoolManager>();
        scroller = &engine::GameObject::Create("MoveZ").AddComponent<MoveZ>();
        engine::GameObject::Create("GameController").AddComponent<GAME::Scripts::GameController>();
        engine::GameObject::Create("Levels").AddComponent<Assets::KelvoSDK::Scripts::LumoLevelManager>();
    }
    // Type, templates and initial count are set while the object is inactive, because activation
    // spawns the members. The returned crowd can be touched at once, without stepping a frame.
    CrowdManager& Crowd(PlayerType side, int count) {
        engine::GameObject& object =
            engine::GameObject::Create(side == PlayerType::Player ? "Player" : "Enemy");
        object.SetActive(false);
        auto& crowd = object.AddComponent<CrowdManager>();
        crowd.type = side;
        std::string error;
        crowd.prefab = world().assets().LoadTemplate("templates/CrowdMember.json", &error);
        crowd.particlePrefab = world().assets().LoadTemplate("templates/CrowdMemberParticle.json", &error);
        EXPECT_TRUE(crowd.prefab) << error;
        crowd.initialCount = count;
        object.SetActive(true);
        return crowd;
    }
    // Takes the member now at the index, so repeated calls with 0 walk through a crowd that
    // shrinks with each contact. An index past the end throws, so the crowd must not be empty.
    engine::Collider& Touching(CrowdManager& crowd, int index = 0) {
        return *crowd.memberList.at(index)->gameObject().GetComponent<engine::Collider>();
    }
    // Counts the matching lines instead of looking for one, so a win claimed twice shows up as 2.
    int WinsClaimed() {
        int claims = 0;
        for (const auto& line : console().lines())
            claims += line.text.find("LumoLevelManager.Success") != std::string::npos;
        return claims;
    }
    // Places the gate at 20, inside its reach of 30, and steps a frame, so the caller can announce
    // letters straight away. It asks for an O and starts unbroken.
    FinishGate& Finish(float multiplier) {
        engine::GameObject& object = InactiveAt("Finish", 20.0f);
        auto& gate = object.AddComponent<FinishGate>();
        gate.drawType = DrawTypes::O;
        gate._multiplier = multiplier;
        gate._breakableGate = &object.AddComponent<BreakableGate>();
        object.SetActive(true);
        Step();
        return gate;
    }

    MoveZ* scroller = nullptr;
};

TEST_F(GateCrowdTest, TheFirstPlayerMemberAppliesTheOperatorToTheWholeCrowdAndTheGateGoes) {
    CrowdManager& crowd = Crowd(PlayerType::Player, 10);
    engine::GameObject& object = InactiveAt("Gate", 5.0f);
    auto& gate = object.AddComponent<DrawGate>();
    // With equal bounds the factor is 2.5 wherever the slider stands, so 10 members become 25 and
    // the increment is 15.
    gate._normalizedGate = &Operator(OperatorType::DivMul, 2.5f, 2.5f);
    gate._normalizedGate->SetOperatorNormalizedValue(1.0f);
    object.SetActive(true);
    Step();
    gate.OnTriggerEnter(Touching(crowd));
    EXPECT_EQ(crowd.Count(), 25);
    EXPECT_EQ(crowd.lastIncrement, 15);
    EXPECT_FALSE(object.activeSelf());
}

// A factor between -1 and 1 (only a damaged level saves one) changes nothing, so nothing may look
// or sound as if it had: no popup repeating the crowd's earlier change, no flare, no pass sound.
TEST_F(GateCrowdTest, ARefusedOperatorEndsTheContactWithoutPopupFlareOrSound) {
    engine::GameObject& sounds = engine::GameObject::Create("Audio");
    auto& audio = sounds.AddComponent<Assets::KelvoSDK::Scripts::LumoAudioManager>();
    const std::pair<const char*, const char*> passSounds[] = {
        {glyph::GameSounds::kGatePassUp, "gate_up"}, {glyph::GameSounds::kGatePassDown, "gate_down"}};
    for (const auto& [name, file] : passSounds) {
        Assets::KelvoSDK::Scripts::Sound sound;
        sound.clipName = name;
        std::string error;
        sound.clip = dynamic_cast<engine::AudioClip*>(
            world().assets().Load(std::string("sounds/") + file + ".wav", &error));
        ASSERT_TRUE(sound.clip) << error;
        audio.sounds.push_back(sound);
    }
    // Called by hand after the list is filled, because the component was added to its object
    // before it had any sounds.
    audio.AwakeLumoAudioManager();
    CrowdManager& crowd = Crowd(PlayerType::Player, 10);
    // The popup and the aura are attached only after this change, so the change itself shows
    // nothing, yet it leaves an earlier increment behind.
    crowd.UpdateCount(14);  // the change a popup would wrongly show again
    auto& popups = engine::GameObject::Create("Popups").AddComponent<PopupCrowdCount>();
    std::string error;
    popups.popup = world().assets().LoadTemplate("templates/PopupCrowdCount.json", &error);
    crowd.popupCrowdCount = &popups;
    auto& aura = engine::GameObject::Create("Aura").AddComponent<CrowdAura>();
    aura.auraAnimator = &aura.gameObject().AddComponent<engine::Animator>();
    crowd.crowdAura = &aura;

    engine::GameObject& object = InactiveAt("Gate", 5.0f);
    auto& gate = object.AddComponent<DrawGate>();
    // The saved value 0.5 is used as it is, since no normalized value is set here. It lies within
    // the bounds -2 to 3 but is no usable factor.
    gate._normalizedGate = &Operator(OperatorType::DivMul, -2.0f, 3.0f, 0.5f);
    object.SetActive(true);
    Step();
    // Counted after the gate and its operator text exist, so an extra text can only come from a
    // popup.
    const std::size_t textsBefore = engine::FindAll<engine::TextMesh>().size();
    gate.OnTriggerEnter(Touching(crowd));

    EXPECT_EQ(crowd.Count(), 14);
    EXPECT_FALSE(object.activeSelf()) << "the gate still goes";
    EXPECT_EQ(engine::FindAll<engine::TextMesh>().size(), textsBefore) << "no popup";
    EXPECT_FALSE(aura.auraAnimator->IsTriggerSet("isAuraIncrement"));
    EXPECT_FALSE(aura.auraAnimator->IsTriggerSet("isAuraDecrement"));
    for (const auto& sound : audio.sounds)
        EXPECT_FALSE(sound.audioSource()->isPlaying()) << sound.clipName;
    bool logged = false;
    for (const auto& line : console().lines())
        logged |= line.text.find("OperatorValue is not expected value:0.5") != std::string::npos;
    EXPECT_TRUE(logged);
    Assets::KelvoSDK::Scripts::UIInputManager::ClearAllLists();
}

TEST_F(GateCrowdTest, EnemiesAndObjectsWithoutAMemberPassThroughADrawGate) {
    CrowdManager& enemies = Crowd(PlayerType::Enemy, 4);
    engine::GameObject& object = InactiveAt("Gate", 5.0f);
    auto& gate = object.AddComponent<DrawGate>();
    // The operator would add 5, so a gate that accepted the enemies would turn 4 into 9.
    gate._normalizedGate = &Operator(OperatorType::SubAdd, 5, 5);
    object.SetActive(true);
    gate.OnTriggerEnter(Touching(enemies));
    engine::GameObject& stray = engine::GameObject::Create("Stray");
    // The tag alone must not open the gate: the object carries the player's tag but no crowd
    // member.
    stray.SetTag("Player");
    gate.OnTriggerEnter(stray.AddComponent<engine::SphereCollider>());
    EXPECT_EQ(enemies.Count(), 4);
    EXPECT_TRUE(object.activeSelf());
}

TEST_F(GateCrowdTest, AWholeFinishGateAbsorbsTheCrowdAndTheLastMemberWins) {
    CrowdManager& crowd = Crowd(PlayerType::Player, 5);
    FinishGate& gate = Finish(2.0f);
    // Each contact takes one member, and the win is claimed only when the count reaches 0: after
    // four contacts one member is left and nothing is claimed yet.
    for (int absorbed = 1; absorbed <= 5; ++absorbed) {
        gate.OnTriggerEnter(Touching(crowd));
        EXPECT_EQ(crowd.Count(), 5 - absorbed);
        EXPECT_EQ(WinsClaimed(), absorbed == 5 ? 1 : 0) << absorbed << " absorbed";
    }
}

TEST_F(GateCrowdTest, ABrokenFinishGateLetsTheCrowdThroughAtItsSpeed) {
    CrowdManager& crowd = Crowd(PlayerType::Player, 3);
    FinishGate& gate = Finish(3.0f);
    // The gate asks for O, so an S must neither break it nor count as a use, which is why the
    // count below is 2 and not 3.
    Recognise(DrawTypes::S);
    EXPECT_FALSE(gate._breakableGate->IsBreaked());
    Recognise(DrawTypes::O);
    Recognise(DrawTypes::O);
    EXPECT_TRUE(gate._breakableGate->IsBreaked());
    EXPECT_EQ(gate.useCount, 2);
    EXPECT_EQ(scroller->Multiplier(), 3.0f);
    EXPECT_TRUE(capture->isDraw) << "drawing stays on until the gate passes";
    // A broken gate no longer absorbs, so the crowd keeps its 3 members and no win is claimed.
    gate.OnTriggerEnter(Touching(crowd));
    EXPECT_EQ(crowd.Count(), 3);
    EXPECT_EQ(WinsClaimed(), 0);
}

TEST_F(GateCrowdTest, AFinishGateBreaksOnlyWithinThirty) {
    FinishGate& gate = Finish(2.0f);
    // Finish has already stepped the gate at 20, so this frame also checks that leaving reach
    // switches drawing off. At exactly 30 the gate is out, and a correct O changes neither the
    // gate nor the speed.
    gate.transform().SetPosition({0.0f, 0.0f, 30.0f});
    Step();
    EXPECT_FALSE(capture->isDraw);
    Recognise(DrawTypes::O);
    EXPECT_FALSE(gate._breakableGate->IsBreaked());
    EXPECT_EQ(scroller->Multiplier(), 1.0f);
}

// The wall behind a row of glass gates carries the default letter V and the factor 1. The V drawn
// to break a V gate just before it, with both in reach, must not set the speed back to x1.
TEST_F(GateCrowdTest, TheFinishWallAsksForNoLetterAndNeverListens) {
    FinishGate& glass = Finish(3.0f);
    glass.drawType = DrawTypes::V;
    engine::GameObject& object = InactiveAt("Wall", 25.0f);
    // Has no breakable gate, unlike what Finish builds, and this marks it as the wall; its letter
    // and factor stay at their defaults.
    auto& wall = object.AddComponent<FinishGate>();
    object.SetActive(true);
    // Clears what the glass gate switched on and then moves that gate out of reach to 35, so only
    // the wall at 25 could turn drawing on again.
    capture->isDraw = false;
    glass.transform().SetPosition({0.0f, 0.0f, 35.0f});
    Step();
    EXPECT_TRUE(wall.InDrawArea());
    EXPECT_FALSE(capture->isDraw) << "the wall switched drawing on";
    // Now both are in reach and both carry V. The glass must set the speed to 3, and a wall that
    // listened too would put it back to 1.
    glass.transform().SetPosition({0.0f, 0.0f, 20.0f});
    Step();
    Recognise(DrawTypes::V);
    EXPECT_TRUE(glass._breakableGate->IsBreaked());
    EXPECT_EQ(scroller->Multiplier(), 3.0f);
    EXPECT_EQ(wall.useCount, 0);

    CrowdManager& crowd = Crowd(PlayerType::Player, 2);
    // The first contact leaves one member and the second empties the crowd, so exactly one win is
    // expected.
    wall.OnTriggerEnter(Touching(crowd));
    wall.OnTriggerEnter(Touching(crowd));
    EXPECT_EQ(crowd.Count(), 0);
    EXPECT_EQ(WinsClaimed(), 1) << "the wall still absorbs and wins";
}

TEST_F(GateCrowdTest, AnAttackRemovesOnlyTheSideItAimsAt) {
    CrowdManager& players = Crowd(PlayerType::Player, 3);
    CrowdManager& enemies = Crowd(PlayerType::Enemy, 3);
    auto& blade =
        engine::GameObject::Create("Blade").AddComponent<GAME::Scripts::Obstacles::AttackCrowdMember>();
    blade.toAttack = PlayerType::Player;
    // The enemy touches first and must be ignored; the player contact then costs one member, not
    // the whole crowd.
    blade.OnTriggerEnter(Touching(enemies));
    blade.OnTriggerEnter(Touching(players));
    EXPECT_EQ(players.Count(), 2);
    EXPECT_EQ(enemies.Count(), 3);
}

}  // namespace
}  // namespace gate_tests
