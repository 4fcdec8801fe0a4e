#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Runner/RunnerPanel.h"

namespace Assets::KelvoSDK::Scripts {

// LevelCompletedPanel: the level-completed screen of the Runner family, shown while LevelSuccessState is the
// current state and hidden when it is left. It shows itself after writing its line.
class LevelCompletedPanel : public engine::Script<LevelCompletedPanel, RunnerPanel> {
public:
    LevelCompletedPanel() = default;

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_LevelCompletedEntered();
    void On_LevelCompletedExited();
};

}  // namespace Assets::KelvoSDK::Scripts
