#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Runner/RunnerPanel.h"

namespace Assets::KelvoSDK::Scripts {

// LevelFailedPanel: the level-failed screen of the Runner family, shown while LevelFailedState is the current
// state and hidden when it is left. It shows itself after writing its line.
class LevelFailedPanel : public engine::Script<LevelFailedPanel, RunnerPanel> {
public:
    LevelFailedPanel() = default;

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_LevelFailedEntered();
    void On_LevelFailedExited();
};

}  // namespace Assets::KelvoSDK::Scripts
