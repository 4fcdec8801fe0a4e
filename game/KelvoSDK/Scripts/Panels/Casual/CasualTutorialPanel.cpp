/*
 * Picks the input hint at wake and reacts to the main menu's executed event, handing both jobs to
 * TutorialPanelSteps.
 */
#include "KelvoSDK/Scripts/Panels/Casual/CasualTutorialPanel.h"

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/Managers/LumoUIManager.h"
#include "KelvoSDK/Scripts/Panels/TutorialPanelSteps.h"
#include "KelvoSDK/Scripts/States/MainMenuState.h"

namespace Assets::KelvoSDK::Scripts {

void CasualTutorialPanel::LumoPanelAwake() {
    if (MainMenuState::Instance)
        MainMenuState::Instance->MainMenu_OnExecuted.Add(this, &CasualTutorialPanel::OnMainMenuExecuted);
    // Must come before InputSwich, which uses _input. With no UI manager the default, DragToMove,
    // stays in place.
    if (const LumoUIManager* ui = LumoUIManager::Instance()) _input = ui->_input;
    InputSwich();
}

void CasualTutorialPanel::InputSwich() {
    TutorialPanelSteps::InputSwich(*this, _input);
}

void CasualTutorialPanel::OnMainMenuExecuted() {
    TutorialPanelSteps::OnMainMenuExecuted(*this);
}

}  // namespace Assets::KelvoSDK::Scripts
