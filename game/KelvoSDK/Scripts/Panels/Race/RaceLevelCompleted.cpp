/*
 * Makes the level-completed screen follow LevelSuccessState: the wake attaches a handler to each
 * of its two events, and the handlers log a UI line before they switch the object on or off.
 */
#include "KelvoSDK/Scripts/Panels/Race/RaceLevelCompleted.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/LevelSuccessState.h"

namespace Assets::KelvoSDK::Scripts {

void RaceLevelCompleted::LumoPanelAwake() {
    // A null instance skips both subscriptions, so the state must be set up before this wake for
    // the screen to react to it.
    if (LevelSuccessState* state = LevelSuccessState::Instance) {
        state->LevelSuccessState_OnEntered.Add(this, &RaceLevelCompleted::On_LevelCompletedEntered);
        state->LevelSuccessState_OnExited.Add(this, &RaceLevelCompleted::On_LevelCompletedExited);
    }
}

void RaceLevelCompleted::ShowPanel() {
    gameObject().SetActive(true);
}

void RaceLevelCompleted::HidePanel() {
    gameObject().SetActive(false);
}

void RaceLevelCompleted::On_LevelCompletedEntered() {
    LumoDebugManager::PrintViaInstance("Level Completed is activated", DebugType::UI);
    ShowPanel();
}

void RaceLevelCompleted::On_LevelCompletedExited() {
    LumoDebugManager::PrintViaInstance("Level completed is deactivated", DebugType::UI);
    HidePanel();
}

}  // namespace Assets::KelvoSDK::Scripts
