/*
 * Ties the panel's visibility to the gameplay state: waking subscribes two handlers, and each
 * writes a debug line and then switches the object. Calling ShowPanel or HidePanel directly
 * switches it without a line.
 */
#include "KelvoSDK/Scripts/Panels/Casual/CasualGamePlay.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/GamePlayState.h"

namespace Assets::KelvoSDK::Scripts {

void CasualGamePlay::LumoPanelAwake() {
    // The state must already exist here; with no instance nothing is subscribed, and the panel
    // will not follow it later.
    if (GamePlayState* state = GamePlayState::Instance) {
        state->Gameplay_OnEntered.Add(this, &CasualGamePlay::On_GameplayEntered);
        state->Gameplay_OnExited.Add(this, &CasualGamePlay::On_GameplayExited);
    }
}

void CasualGamePlay::ShowPanel() {
    gameObject().SetActive(true);
}

void CasualGamePlay::HidePanel() {
    gameObject().SetActive(false);
}

void CasualGamePlay::On_GameplayEntered() {
    LumoDebugManager::PrintViaInstance("Gameplay panel is activated", DebugType::UI);
    ShowPanel();
}

void CasualGamePlay::On_GameplayExited() {
    LumoDebugManager::PrintViaInstance("Gameplay panel is deactivated", DebugType::UI);
    HidePanel();
}

}  // namespace Assets::KelvoSDK::Scripts
