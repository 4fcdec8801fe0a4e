/*
 * Shows the panel when the level-success state is entered and hides it when the state is left,
 * through handlers added at wake. The handlers write the debug line, while ShowPanel and HidePanel
 * only switch the object.
 */
#include "KelvoSDK/Scripts/Panels/Casual/CasualLevelCompleted.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/LevelSuccessState.h"

namespace Assets::KelvoSDK::Scripts {

// Replaces the CasualPanel version without calling it, so waking subscribes but does not itself
// hide the object.
void CasualLevelCompleted::LumoPanelAwake() {
    if (LevelSuccessState* state = LevelSuccessState::Instance) {
        state->LevelSuccessState_OnEntered.Add(this, &CasualLevelCompleted::On_LevelCompletedEntered);
        state->LevelSuccessState_OnExited.Add(this, &CasualLevelCompleted::On_LevelCompletedExited);
    }
}

void CasualLevelCompleted::ShowPanel() {
    gameObject().SetActive(true);
}

void CasualLevelCompleted::HidePanel() {
    gameObject().SetActive(false);
}

void CasualLevelCompleted::On_LevelCompletedEntered() {
    LumoDebugManager::PrintViaInstance("Level completed panel is activated", DebugType::UI);
    ShowPanel();
}

void CasualLevelCompleted::On_LevelCompletedExited() {
    LumoDebugManager::PrintViaInstance("Level completed panel is deactivated", DebugType::UI);
    HidePanel();
}

}  // namespace Assets::KelvoSDK::Scripts
