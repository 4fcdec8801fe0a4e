/*
 * Passes a crowd's gains and losses to the aura's animator as triggers, and does nothing without
 * an animator.
 */
#include "Global/Feedback/CrowdAura.h"

#include <engine/core/GameObject.h>

void CrowdAura::TriggerIncrementExplosion() {
    Flare("isAuraIncrement");
}

void CrowdAura::TriggerDecrementExplosion() {
    Flare("isAuraDecrement");
}

// Unlike Flare, this does not activate the animator's object.
void CrowdAura::HideAura() {
    if (auraAnimator) auraAnimator->SetTrigger("isAura");
}

void CrowdAura::Flare(const char* trigger) {
    if (!auraAnimator) return;
    auraAnimator->gameObject().SetActive(true);
    auraAnimator->SetTrigger(trigger);
}
