/*
 * Prepares the Runner tutorial hint at wake and then hands each MainMenuState execute event to the
 * shared tap-to-start step.
 */
#include "KelvoSDK/Scripts/Panels/Runner/RunnerTutorialPanel.h"

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/Managers/LumoUIManager.h"
#include "KelvoSDK/Scripts/Panels/TutorialPanelSteps.h"
#include "KelvoSDK/Scripts/States/MainMenuState.h"

namespace Assets::KelvoSDK::Scripts {

void RunnerTutorialPanel::LumoPanelAwake() {
    if (MainMenuState::Instance)
        MainMenuState::Instance->MainMenu_OnExecuted.Add(this, &RunnerTutorialPanel::OnMainMenuExecuted);
    // InputSwich below chooses the hint from _input, so the copy comes first; without a UI manager
    // the panel's own value stands.
    if (const LumoUIManager* ui = LumoUIManager::Instance()) _input = ui->_input;
    InputSwich();
}

void RunnerTutorialPanel::InputSwich() {
    TutorialPanelSteps::InputSwich(*this, _input);
}

void RunnerTutorialPanel::OnMainMenuExecuted() {
    TutorialPanelSteps::OnMainMenuExecuted(*this);
}

}  // namespace Assets::KelvoSDK::Scripts
