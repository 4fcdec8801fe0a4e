/*
 * Makes the panel visible for as long as the level-failed state lasts: waking subscribes to its
 * entry and exit, and the handlers write a debug line before switching the object.
 */
#include "KelvoSDK/Scripts/Panels/LevelFailedPanel.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/LevelFailedState.h"

namespace Assets::KelvoSDK::Scripts {

void LevelFailedPanel::LumoPanelAwake() {
    // Without a state instance at wake the panel stays unsubscribed, and its visibility then
    // changes only through direct calls.
    if (LevelFailedState* state = LevelFailedState::Instance) {
        state->LevelFailedState_OnEntered.Add(this, &LevelFailedPanel::On_LevelFailedEntered);
        state->LevelFailedState_OnExited.Add(this, &LevelFailedPanel::On_LevelFailedExited);
    }
}

void LevelFailedPanel::ShowPanel() {
    gameObject().SetActive(true);
}

void LevelFailedPanel::HidePanel() {
    gameObject().SetActive(false);
}

void LevelFailedPanel::On_LevelFailedEntered() {
    LumoDebugManager::PrintViaInstance("Level failed panel is activated", DebugType::UI);
    ShowPanel();
}

void LevelFailedPanel::On_LevelFailedExited() {
    LumoDebugManager::PrintViaInstance("Level failed panel is deactivated", DebugType::UI);
    HidePanel();
}

}  // namespace Assets::KelvoSDK::Scripts
