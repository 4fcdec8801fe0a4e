/*
 * Ties the pause screen's object to PauseState's entry and exit events: each handler switches the
 * object through ShowPanel or HidePanel, then writes a UI debug line.
 */
#include "KelvoSDK/Scripts/Panels/PausePanel.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/PauseState.h"

namespace Assets::KelvoSDK::Scripts {

void PausePanel::LumoPanelAwake() {
    // The state's instance has to exist by now; with a null one nothing is subscribed and neither
    // handler is attached.
    if (PauseState* state = PauseState::Instance) {
        state->PauseState_OnEntered.Add(this, &PausePanel::On_PauseStateEntered);
        state->PauseState_OnExited.Add(this, &PausePanel::On_PauseStateExited);
    }
}

void PausePanel::ShowPanel() {
    gameObject().SetActive(true);
}

void PausePanel::HidePanel() {
    gameObject().SetActive(false);
}

void PausePanel::On_PauseStateEntered() {
    ShowPanel();
    LumoDebugManager::PrintViaInstance("Pause panel ise activated", DebugType::UI);
}

void PausePanel::On_PauseStateExited() {
    HidePanel();
    LumoDebugManager::PrintViaInstance("Pause panel is deactivated", DebugType::UI);
}

}  // namespace Assets::KelvoSDK::Scripts
