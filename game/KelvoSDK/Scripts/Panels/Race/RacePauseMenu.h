#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Race/RacePanel.h"

namespace Assets::KelvoSDK::Scripts {

// RacePauseMenu: the pause screen of the Race family, shown while PauseState is the current state and hidden
// when it is left. It shows or hides itself before writing its line.
class RacePauseMenu : public engine::Script<RacePauseMenu, RacePanel> {
public:
    RacePauseMenu() = default;

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_PauseStateEntered();
    void On_PauseStateExited();
};

}  // namespace Assets::KelvoSDK::Scripts
