/*
 * Shows the player which gesture starts the game and turns that gesture into the start event.
 * Waking subscribes to the main menu state's handler list, takes the input kind from the UI
 * manager and switches on the matching hint object. Later, when that list runs, a press off the
 * menu's own elements invokes On_MainMenuStart.
 */
#include "KelvoSDK/Scripts/CasualTutorialPanel.h"

#include <engine/core/Console.h>
#include <engine/input/Input.h>

#include "KelvoSDK/Scripts/InputRaycastUtils.h"
#include "KelvoSDK/Scripts/LumoDebugManager.h"
#include "KelvoSDK/Scripts/LumoUIManager.h"
#include "KelvoSDK/Scripts/MainMenuState.h"

namespace Assets::KelvoSDK::Scripts {

void CasualTutorialPanel::LumoPanelAwake() {
    if (MainMenuState::Instance)
        MainMenuState::Instance->MainMenu_OnExecuted.Add(this, &CasualTutorialPanel::OnMainMenuExecuted);
    if (const LumoUIManager* ui = LumoUIManager::Instance()) _input = ui->_input;
    // Has to follow the copy above, since the hint is chosen by _input; with no UI manager, the
    // value _input already had decides.
    InputSwich();
}

void CasualTutorialPanel::InputSwich() {
    struct Hint {
        UI_INPUTTYPE kind;
        const char* name;
        engine::Ref<engine::GameObject>* object;
    };
    const Hint hints[] = {{UI_INPUTTYPE::DragToMove, "DragToMove", &DragToMove},
                          {UI_INPUTTYPE::TapAndHold, "TapAndHold", &TapAndHold},
                          {UI_INPUTTYPE::Swipe, "Swipe", &Swipe},
                          {UI_INPUTTYPE::Swerve, "Swerve", &Swerve},
                          {UI_INPUTTYPE::TapToStart, "TapToStart", &TapToStart},
                          {UI_INPUTTYPE::Sling, "Sling", &Sling}};
    for (const Hint& hint : hints) {
        if (hint.kind != _input) continue;
        // A hint with no object set is logged and nothing is shown, so the press still starts the
        // game.
        if (!*hint.object) {
            LumoDebugManager::PrintViaInstance(std::string(hint.name) + " Tutorial Panel is null",
                                               DebugType::UI);
            return;
        }
        (*hint.object)->SetActive(true);
        return;
    }
}

void CasualTutorialPanel::OnMainMenuExecuted() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (InputRaycastUtils::IsPointerOverUIElement()) {
        return;
    }
    On_MainMenuStart.Invoke();
}

}  // namespace Assets::KelvoSDK::Scripts
