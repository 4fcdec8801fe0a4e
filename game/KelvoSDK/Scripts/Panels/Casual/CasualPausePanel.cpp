/*
 * Connects the panel to the pause state: waking adds an entry and an exit handler, which switch
 * the object first and write the debug line afterwards.
 */
#include "KelvoSDK/Scripts/Panels/Casual/CasualPausePanel.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/PauseState.h"

namespace Assets::KelvoSDK::Scripts {

void CasualPausePanel::LumoPanelAwake() {
    if (PauseState* state = PauseState::Instance) {
        // Entry must reach this handler even while the object is inactive, since the handler is
        // what makes it active again. If there is no state instance, neither handler is added.
        state->PauseState_OnEntered.Add(this, &CasualPausePanel::On_PauseStateEntered);
        state->PauseState_OnExited.Add(this, &CasualPausePanel::On_PauseStateExited);
    }
}

void CasualPausePanel::ShowPanel() {
    gameObject().SetActive(true);
}

void CasualPausePanel::HidePanel() {
    gameObject().SetActive(false);
}

void CasualPausePanel::On_PauseStateEntered() {
    ShowPanel();
    LumoDebugManager::PrintViaInstance("Pause panel is activated", DebugType::UI);
}

void CasualPausePanel::On_PauseStateExited() {
    HidePanel();
    LumoDebugManager::PrintViaInstance("Pause panel is deactivated", DebugType::UI);
}

}  // namespace Assets::KelvoSDK::Scripts
