#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Race/RacePanel.h"

namespace Assets::KelvoSDK::Scripts {

// RaceLevelFailed: the level-failed screen of the Race family, shown while LevelFailedState is the current
// state and hidden when it is left. It shows itself after writing its line.
class RaceLevelFailed : public engine::Script<RaceLevelFailed, RacePanel> {
public:
    RaceLevelFailed() = default;

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_LevelFailedEntered();
    void On_LevelFailedExited();
};

}  // namespace Assets::KelvoSDK::Scripts
