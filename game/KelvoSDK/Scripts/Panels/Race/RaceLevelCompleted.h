#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Race/RacePanel.h"

namespace Assets::KelvoSDK::Scripts {

// RaceLevelCompleted: the level-completed screen of the Race family, shown while LevelSuccessState is the
// current state and hidden when it is left. It shows itself after writing its line.
class RaceLevelCompleted : public engine::Script<RaceLevelCompleted, RacePanel> {
public:
    RaceLevelCompleted() = default;

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_LevelCompletedEntered();
    void On_LevelCompletedExited();
};

}  // namespace Assets::KelvoSDK::Scripts
