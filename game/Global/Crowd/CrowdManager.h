#pragma once

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "GAME/Scripts/Crowd/CrowdMember.h"
#include "Global/Crowd/PlayerType.h"
#include "Global/Feedback/CrowdAura.h"
#include "Global/Feedback/PopupCrowdCount.h"

// CrowdManager: one crowd — the player's or an enemy's — on its root object. It owns its members
// while they are in memberList (the list index is the member's slot), takes them from and gives
// them back to the typed pool, lays them out in rings around its origin and reports its size.
//
// Timing: creation spawns initialCount members; every spawn and removal postpones the next ring
// layout, which runs in a physics step PullDelay after the last change (0.01 s after growth,
// 0.5 s after shrinking), so a burst of changes makes one layout. Members pull themselves toward
// their slots every physics step. A spawned member starts on the slot of its list index, so a
// crowd that grows at a gate spreads out at once instead of starting in a ball at its centre.
class CrowdManager : public engine::Script<CrowdManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("prefab", prefab);
        v("particlePrefab", particlePrefab);
        v("initialCount", initialCount);
        v("crowdAura", crowdAura);
        v("popupCrowdCount", popupCrowdCount);
    }

    void Awake() override { SpawnInitial(); }
    void FixedUpdate() override { PullProcess(); }

    void SpawnInitial();
    void Spawn();
    void Spawn(int count);
    void UpdateCount(int newValue);
    void Kill(GAME::Scripts::CrowdMember& member);  // ignored when the member is not in this crowd
    void Kill(int memberIndex);                     // any index, taken modulo Count
    void PullCrowd();
    void PlayParticle(int memberIndex);

    int Count() const { return static_cast<int>(memberList.size()); }
    float PullDelay() const { return Count() >= lastCount ? 0.01f : DefaultPullDelay; }

    inline static float PullPower = 10.0f;             // per second, toward the slot
    inline static float DefaultPullDelay = 0.5f;       // seconds; also a new member's trigger delay
    inline static float circularInterval = 0.85f;      // world units between rings
    inline static float circularRandomization = 0.2f;  // length of each slot's random offset

    PlayerType type = PlayerType::Player;
    engine::Ref<engine::GameObject> prefab;          // the member template (a CrowdMember on it)
    engine::Ref<engine::GameObject> particlePrefab;  // the death effect (a CrowdMemberParticle on it)
    std::vector<engine::Ref<GAME::Scripts::CrowdMember>> memberList;
    int initialCount = 0;
    int lastIncrement = 0;  // the change UpdateCount was last asked for
    engine::Ref<CrowdAura> crowdAura;
    engine::Ref<PopupCrowdCount> popupCrowdCount;
    float lastPullTime = 0.0f;  // game time of the last spawn, removal or PullCrowd
    int lastCount = 0;          // Count at the last ring layout

private:
    void PullProcess();
    bool HasTemplate(const engine::Ref<engine::GameObject>& tmpl, const char* field) const;
};
