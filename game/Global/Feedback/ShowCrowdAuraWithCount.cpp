/*
 * Shows the aura when a changed count is above zero and hides it otherwise; a count still at its
 * initial 0 triggers nothing.
 */
#include "Global/Feedback/ShowCrowdAuraWithCount.h"

void ShowCrowdAuraWithCount::Update() {
    if (!crowd || crowd->Count() == lastCount) return;
    UpdateAuraProcess();
    lastCount = crowd->Count();
}

void ShowCrowdAuraWithCount::UpdateAuraProcess() {
    if (!crowd || !crowd->crowdAura) return;
    if (crowd->Count() <= 0)
        crowd->crowdAura->HideAura();
    else
        crowd->crowdAura->ShowAura();
}
