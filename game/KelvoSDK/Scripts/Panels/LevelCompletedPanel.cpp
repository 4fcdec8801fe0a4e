/*
 * Follows the level-success state through handlers subscribed at wake, which write a debug line
 * and then switch the object. ShowPanel and HidePanel do only the switching, so other callers can
 * use them without producing a line.
 */
#include "KelvoSDK/Scripts/Panels/LevelCompletedPanel.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/LevelSuccessState.h"

namespace Assets::KelvoSDK::Scripts {

void LevelCompletedPanel::LumoPanelAwake() {
    // Both handlers are added together or not at all, so the panel is never shown by an entry
    // whose exit it would miss.
    if (LevelSuccessState* state = LevelSuccessState::Instance) {
        state->LevelSuccessState_OnEntered.Add(this, &LevelCompletedPanel::On_LevelCompletedEntered);
        state->LevelSuccessState_OnExited.Add(this, &LevelCompletedPanel::On_LevelCompletedExited);
    }
}

void LevelCompletedPanel::ShowPanel() {
    gameObject().SetActive(true);
}

void LevelCompletedPanel::HidePanel() {
    gameObject().SetActive(false);
}

void LevelCompletedPanel::On_LevelCompletedEntered() {
    LumoDebugManager::PrintViaInstance("Level completed panel is activated", DebugType::UI);
    ShowPanel();
}

void LevelCompletedPanel::On_LevelCompletedExited() {
    LumoDebugManager::PrintViaInstance("Level completed panel is deactivated", DebugType::UI);
    HidePanel();
}

}  // namespace Assets::KelvoSDK::Scripts
