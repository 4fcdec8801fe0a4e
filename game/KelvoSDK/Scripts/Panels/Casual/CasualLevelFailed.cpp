/*
 * Follows the level-failed state: handlers added at wake write a debug line and then switch the
 * panel's object on entry and off on exit.
 */
#include "KelvoSDK/Scripts/Panels/Casual/CasualLevelFailed.h"

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/LevelFailedState.h"

namespace Assets::KelvoSDK::Scripts {

void CasualLevelFailed::LumoPanelAwake() {
    // Subscribing is tried only at this point, so the state instance has to be set before the
    // panel wakes.
    if (LevelFailedState* state = LevelFailedState::Instance) {
        state->LevelFailedState_OnEntered.Add(this, &CasualLevelFailed::On_LevelFailedEntered);
        state->LevelFailedState_OnExited.Add(this, &CasualLevelFailed::On_LevelFailedExited);
    }
}

void CasualLevelFailed::ShowPanel() {
    gameObject().SetActive(true);
}

void CasualLevelFailed::HidePanel() {
    gameObject().SetActive(false);
}

void CasualLevelFailed::On_LevelFailedEntered() {
    LumoDebugManager::PrintViaInstance("Level failed panel is activated", DebugType::UI);
    // Entry is also written to the engine console, apart from the debug manager's UI category;
    // exit has no such second line.
    engine::Console::Log("Level failed is activated");
    ShowPanel();
}

void CasualLevelFailed::On_LevelFailedExited() {
    LumoDebugManager::PrintViaInstance("Level failed panel is deactivated", DebugType::UI);
    HidePanel();
}

}  // namespace Assets::KelvoSDK::Scripts
