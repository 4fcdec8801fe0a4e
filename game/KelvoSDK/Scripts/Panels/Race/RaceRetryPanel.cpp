/*
 * Ties the Race retry screen to RetryState's entry and exit events through two handlers attached
 * at wake, which switch the object and then log a UI line.
 */
#include "KelvoSDK/Scripts/Panels/Race/RaceRetryPanel.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/RetryState.h"

namespace Assets::KelvoSDK::Scripts {

// The base wake is not called, so the object is not hidden here, and a null state instance leaves
// both handlers unattached.
void RaceRetryPanel::LumoPanelAwake() {
    if (RetryState* state = RetryState::Instance) {
        state->Retry_OnEntered.Add(this, &RaceRetryPanel::On_RetryStateEntered);
        state->Retry_OnExited.Add(this, &RaceRetryPanel::On_RetryStateExited);
    }
}

void RaceRetryPanel::ShowPanel() {
    gameObject().SetActive(true);
}

void RaceRetryPanel::HidePanel() {
    gameObject().SetActive(false);
}

void RaceRetryPanel::On_RetryStateEntered() {
    ShowPanel();
    LumoDebugManager::PrintViaInstance("Retry panel is activated", DebugType::UI);
}

void RaceRetryPanel::On_RetryStateExited() {
    HidePanel();
    LumoDebugManager::PrintViaInstance("Retry panel is deactivated", DebugType::UI);
}

}  // namespace Assets::KelvoSDK::Scripts
