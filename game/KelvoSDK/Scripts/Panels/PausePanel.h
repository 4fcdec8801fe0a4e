#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Runner/RunnerPanel.h"

namespace Assets::KelvoSDK::Scripts {

// PausePanel: the pause screen of the Runner family, shown while PauseState is the current state and hidden
// when it is left. It shows or hides itself before writing its line.
class PausePanel : public engine::Script<PausePanel, RunnerPanel> {
public:
    PausePanel() = default;

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_PauseStateEntered();
    void On_PauseStateExited();
};

}  // namespace Assets::KelvoSDK::Scripts
