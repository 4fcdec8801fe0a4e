/*
 * Makes the gameplay screen follow GamePlayState: the wake attaches one handler to its entry event
 * and one to its exit event, and these log a UI line and switch the object.
 */
#include "KelvoSDK/Scripts/Panels/Race/RaceGamePlay.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/GamePlayState.h"

namespace Assets::KelvoSDK::Scripts {

// RacePanel's wake is not called, so this override leaves the object's active state as it finds
// it.
void RaceGamePlay::LumoPanelAwake() {
    if (GamePlayState* state = GamePlayState::Instance) {
        state->Gameplay_OnEntered.Add(this, &RaceGamePlay::On_GameplayEntered);
        state->Gameplay_OnExited.Add(this, &RaceGamePlay::On_GameplayExited);
    }
}

void RaceGamePlay::ShowPanel() {
    gameObject().SetActive(true);
}

void RaceGamePlay::HidePanel() {
    gameObject().SetActive(false);
}

void RaceGamePlay::On_GameplayEntered() {
    LumoDebugManager::PrintViaInstance("Gameplay panel is activated", DebugType::UI);
    ShowPanel();
}

void RaceGamePlay::On_GameplayExited() {
    LumoDebugManager::PrintViaInstance("Gameplay panel is deactivated", DebugType::UI);
    HidePanel();
}

}  // namespace Assets::KelvoSDK::Scripts
