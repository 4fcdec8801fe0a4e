/*
 * Prepares the Race tutorial hint at wake and hands each MainMenuState execute event to the shared
 * tap-to-start step.
 */
#include "KelvoSDK/Scripts/Panels/Race/RaceTutorialPanel.h"

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/Managers/LumoUIManager.h"
#include "KelvoSDK/Scripts/Panels/TutorialPanelSteps.h"
#include "KelvoSDK/Scripts/States/MainMenuState.h"

namespace Assets::KelvoSDK::Scripts {

void RaceTutorialPanel::LumoPanelAwake() {
    if (MainMenuState::Instance)
        MainMenuState::Instance->MainMenu_OnExecuted.Add(this, &RaceTutorialPanel::OnMainMenuExecuted);
    // Has to come before InputSwich, which picks the hint from _input; without a UI manager the
    // panel keeps the value it already holds.
    if (const LumoUIManager* ui = LumoUIManager::Instance()) _input = ui->_input;
    InputSwich();
}

void RaceTutorialPanel::InputSwich() {
    TutorialPanelSteps::InputSwich(*this, _input);
}

void RaceTutorialPanel::OnMainMenuExecuted() {
    TutorialPanelSteps::OnMainMenuExecuted(*this, "Object");
}

}  // namespace Assets::KelvoSDK::Scripts
