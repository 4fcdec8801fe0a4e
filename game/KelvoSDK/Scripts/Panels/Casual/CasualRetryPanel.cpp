/*
 * Shows the panel while the retry state is current, using handlers added at wake that switch the
 * object and then write a debug line.
 */
#include "KelvoSDK/Scripts/Panels/Casual/CasualRetryPanel.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/RetryState.h"

namespace Assets::KelvoSDK::Scripts {

void CasualRetryPanel::LumoPanelAwake() {
    // A missing state is skipped silently: the panel still wakes, but only direct calls to
    // ShowPanel and HidePanel will then change it.
    if (RetryState* state = RetryState::Instance) {
        state->Retry_OnEntered.Add(this, &CasualRetryPanel::On_RetryStateEntered);
        state->Retry_OnExited.Add(this, &CasualRetryPanel::On_RetryStateExited);
    }
}

void CasualRetryPanel::ShowPanel() {
    gameObject().SetActive(true);
}

void CasualRetryPanel::HidePanel() {
    gameObject().SetActive(false);
}

void CasualRetryPanel::On_RetryStateEntered() {
    ShowPanel();
    LumoDebugManager::PrintViaInstance("Retry panel is activated", DebugType::UI);
}

void CasualRetryPanel::On_RetryStateExited() {
    HidePanel();
    LumoDebugManager::PrintViaInstance("Retry panel is deactivated", DebugType::UI);
}

}  // namespace Assets::KelvoSDK::Scripts
