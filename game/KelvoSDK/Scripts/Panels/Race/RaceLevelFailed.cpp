/*
 * Makes the level-failed screen follow LevelFailedState, whose entry and exit events reach the two
 * handlers attached at wake; these log a UI line and switch the whole object.
 */
#include "KelvoSDK/Scripts/Panels/Race/RaceLevelFailed.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/LevelFailedState.h"

namespace Assets::KelvoSDK::Scripts {

// Replaces RacePanel's wake without calling it, so the object is not hidden here; with a null
// state instance nothing is attached.
void RaceLevelFailed::LumoPanelAwake() {
    if (LevelFailedState* state = LevelFailedState::Instance) {
        state->LevelFailedState_OnEntered.Add(this, &RaceLevelFailed::On_LevelFailedEntered);
        state->LevelFailedState_OnExited.Add(this, &RaceLevelFailed::On_LevelFailedExited);
    }
}

void RaceLevelFailed::ShowPanel() {
    gameObject().SetActive(true);
}

void RaceLevelFailed::HidePanel() {
    gameObject().SetActive(false);
}

void RaceLevelFailed::On_LevelFailedEntered() {
    LumoDebugManager::PrintViaInstance("Level failed panel is activated", DebugType::UI);
    ShowPanel();
}

void RaceLevelFailed::On_LevelFailedExited() {
    LumoDebugManager::PrintViaInstance("Level failed panel is deactivated", DebugType::UI);
    HidePanel();
}

}  // namespace Assets::KelvoSDK::Scripts
