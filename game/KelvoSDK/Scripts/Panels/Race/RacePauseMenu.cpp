/*
 * Ties the Race pause screen to PauseState: the wake attaches the two handlers to its entry and
 * exit events, and each switches the object first and logs second.
 */
#include "KelvoSDK/Scripts/Panels/Race/RacePauseMenu.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/PauseState.h"

namespace Assets::KelvoSDK::Scripts {

void RacePauseMenu::LumoPanelAwake() {
    // Both subscriptions depend on the state's instance existing at this moment; with a null one
    // the screen gets neither event.
    if (PauseState* state = PauseState::Instance) {
        state->PauseState_OnEntered.Add(this, &RacePauseMenu::On_PauseStateEntered);
        state->PauseState_OnExited.Add(this, &RacePauseMenu::On_PauseStateExited);
    }
}

void RacePauseMenu::ShowPanel() {
    gameObject().SetActive(true);
}

void RacePauseMenu::HidePanel() {
    gameObject().SetActive(false);
}

void RacePauseMenu::On_PauseStateEntered() {
    ShowPanel();
    LumoDebugManager::PrintViaInstance("Pause panel is activated", DebugType::UI);
}

void RacePauseMenu::On_PauseStateExited() {
    HidePanel();
    LumoDebugManager::PrintViaInstance("Pause panel is deactivated", DebugType::UI);
}

}  // namespace Assets::KelvoSDK::Scripts
