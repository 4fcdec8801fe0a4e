#pragma once

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>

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

}  // namespace Assets::KelvoSDK::Scripts::TutorialPanelSteps
