#pragma once

#include <string>

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/input/Input.h>

#include "KelvoSDK/Scripts/Managers/InputRaycastUtils.h"
#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/Types/UI_INPUTTYPE.h"

// TutorialPanelSteps: what the tutorial panels of the three families (RunnerTutorialPanel,
// RaceTutorialPanel, CasualTutorialPanel) do alike. Each panel keeps its own base, fields and texts
// and runs these steps on itself; `Panel` is any of them (it has one hint object per input kind and
// On_MainMenuStart).
namespace Assets::KelvoSDK::Scripts::TutorialPanelSteps {

// Shows the hint for `input`; a hint that is not set is named in the UI debug line and none is shown.
template <class Panel>
void InputSwich(Panel& panel, UI_INPUTTYPE input) {
    struct Hint {
        UI_INPUTTYPE kind;
        const char* name;
        engine::Ref<engine::GameObject>* object;
    };
    const Hint hints[] = {{UI_INPUTTYPE::DragToMove, "DragToMove", &panel.DragToMove},
                          {UI_INPUTTYPE::TapAndHold, "TapAndHold", &panel.TapAndHold},
                          {UI_INPUTTYPE::Swipe, "Swipe", &panel.Swipe},
                          {UI_INPUTTYPE::Swerve, "Swerve", &panel.Swerve},
                          {UI_INPUTTYPE::TapToStart, "TapToStart", &panel.TapToStart},
                          {UI_INPUTTYPE::Sling, "Sling", &panel.Sling}};
    for (const Hint& hint : hints) {
        if (hint.kind != input) continue;
        if (!*hint.object) {
            LumoDebugManager::PrintViaInstance(std::string(hint.name) + " Tutorial Panel is null",
                                               DebugType::UI);
            return;
        }
        (*hint.object)->SetActive(true);
        return;
    }
}

// Tap to start, once a frame while the main menu is current: a press this frame that does not land
// on a "Main Menu" element invokes On_MainMenuStart. `overMenuLine`, when given, is written when
// the press does land on one (the Race family's panel says so).
template <class Panel>
void OnMainMenuExecuted(Panel& panel, const char* overMenuLine = nullptr) {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (InputRaycastUtils::IsPointerOverUIElement()) {
        if (overMenuLine) engine::Console::Log(overMenuLine);
        return;
    }
    panel.On_MainMenuStart.Invoke();
}

}  // namespace Assets::KelvoSDK::Scripts::TutorialPanelSteps
