#pragma once

#include <engine/anim/Animator.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>

// CrowdAura: the ring of light under a crowd that flares when a gate adds members and when it takes
// them away. The animator's states do the showing; this only wakes the aura and names the trigger.
class CrowdAura : public engine::Script<CrowdAura> {
public:
    template <class V>
    void Fields(V& v) {
        v("auraAnimator", auraAnimator);
    }

    void TriggerIncrementExplosion();  // "isAuraIncrement"
    void TriggerDecrementExplosion();  // "isAuraDecrement"
    void ShowAura() {}                 // the aura shows through its flares alone
    void HideAura();                   // "isAura"

    engine::Ref<engine::Animator> auraAnimator;

private:
    void Flare(const char* trigger);
};
