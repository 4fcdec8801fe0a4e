#include "KelvoSDK/Scripts/Panels/Race/RaceMainMenu.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/MainMenuState.h"

namespace Assets::KelvoSDK::Scripts {

void RaceMainMenu::LumoPanelAwake() {
    if (MainMenuState* state = MainMenuState::Instance) {
        state->MainMenu_OnEntered.Add(this, &RaceMainMenu::On_MainMenuEntered);
        state->MainMenu_OnExited.Add(this, &RaceMainMenu::On_MainMenuExited);
    }
    // Woken here, inside the UI manager's wake, so the settings panel subscribes to the toggles
    // before the audio manager does.
    if (settingsPanel) settingsPanel->LumoPanelAwake();
    if (tutorialPanel) tutorialPanel->LumoPanelAwake();
}

void RaceMainMenu::ShowPanel() {
    gameObject().SetActive(true);
}

void RaceMainMenu::HidePanel() {
    gameObject().SetActive(false);
}

void RaceMainMenu::On_MainMenuEntered() {
    LumoDebugManager::PrintViaInstance("Main Menu panel is activated", DebugType::UI);
    ShowPanel();
}

void RaceMainMenu::On_MainMenuExited() {
    LumoDebugManager::PrintViaInstance("Main Menu panel is deactivated", DebugType::UI);
    HidePanel();
}

}  // namespace Assets::KelvoSDK::Scripts
