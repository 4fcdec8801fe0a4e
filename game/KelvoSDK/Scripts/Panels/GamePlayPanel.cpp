/*
 * Shows the gameplay panel on entry to the gameplay state and hides it on exit. The handlers
 * subscribed at wake write a debug line before they switch the object.
 */
#include "KelvoSDK/Scripts/Panels/GamePlayPanel.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/GamePlayState.h"

namespace Assets::KelvoSDK::Scripts {

void GamePlayPanel::LumoPanelAwake() {
    // Needs the state instance to be set already; otherwise both subscriptions are skipped and
    // nothing here tries again.
    if (GamePlayState* state = GamePlayState::Instance) {
        state->Gameplay_OnEntered.Add(this, &GamePlayPanel::On_GameplayEntered);
        state->Gameplay_OnExited.Add(this, &GamePlayPanel::On_GameplayExited);
    }
}

void GamePlayPanel::ShowPanel() {
    gameObject().SetActive(true);
}

void GamePlayPanel::HidePanel() {
    gameObject().SetActive(false);
}

void GamePlayPanel::On_GameplayEntered() {
    LumoDebugManager::PrintViaInstance("Gameplay panel is activated", DebugType::UI);
    ShowPanel();
}

void GamePlayPanel::On_GameplayExited() {
    LumoDebugManager::PrintViaInstance("Gameplay panel is deactivated", DebugType::UI);
    HidePanel();
}

}  // namespace Assets::KelvoSDK::Scripts
