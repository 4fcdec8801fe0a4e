#include "KelvoSDK/Scripts/Panels/MainMenuPanel.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/MainMenuState.h"

namespace Assets::KelvoSDK::Scripts {

void MainMenuPanel::LumoPanelAwake() {
    if (MainMenuState* state = MainMenuState::Instance) {
        state->MainMenu_OnEntered.Add(this, &MainMenuPanel::On_MainMenuEntered);
        state->MainMenu_OnExited.Add(this, &MainMenuPanel::On_MainMenuExited);
    }
    // Woken here, inside the UI manager's wake, so the settings panel subscribes to the toggles
    // before the audio manager does.
    if (settingsPanel) settingsPanel->LumoPanelAwake();
    if (tutorialPanel) tutorialPanel->LumoPanelAwake();
}

void MainMenuPanel::ShowPanel() {
    gameObject().SetActive(true);
}

void MainMenuPanel::HidePanel() {
    gameObject().SetActive(false);
}

void MainMenuPanel::On_MainMenuEntered() {
    LumoDebugManager::PrintViaInstance("Main Menu panel is activated", DebugType::UI);
    ShowPanel();
}

void MainMenuPanel::On_MainMenuExited() {
    LumoDebugManager::PrintViaInstance("Main Menu panel is deactivated", DebugType::UI);
    HidePanel();
}

}  // namespace Assets::KelvoSDK::Scripts
