/*
 * Ties the Runner retry screen to RetryState: the wake attaches a handler to its entry and its
 * exit event, and each switches the object before logging a UI line.
 */
#include "KelvoSDK/Scripts/Panels/RetryPanel.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/RetryState.h"

namespace Assets::KelvoSDK::Scripts {

void RetryPanel::LumoPanelAwake() {
    // The instance is read once, here; if it is null at this moment, neither handler is attached.
    if (RetryState* state = RetryState::Instance) {
        state->Retry_OnEntered.Add(this, &RetryPanel::On_RetryStateEntered);
        state->Retry_OnExited.Add(this, &RetryPanel::On_RetryStateExited);
    }
}

void RetryPanel::ShowPanel() {
    gameObject().SetActive(true);
}

void RetryPanel::HidePanel() {
    gameObject().SetActive(false);
}

void RetryPanel::On_RetryStateEntered() {
    ShowPanel();
    LumoDebugManager::PrintViaInstance("Retry panel is activated", DebugType::UI);
}

void RetryPanel::On_RetryStateExited() {
    HidePanel();
    LumoDebugManager::PrintViaInstance("Retry panel is deactivated", DebugType::UI);
}

}  // namespace Assets::KelvoSDK::Scripts
