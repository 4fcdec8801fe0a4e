#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Race/RacePanel.h"

namespace Assets::KelvoSDK::Scripts {

// RaceRetryPanel: the retry screen of the Race family, shown while RetryState is the current state and hidden
// when it is left. It shows or hides itself before writing its line.
class RaceRetryPanel : public engine::Script<RaceRetryPanel, RacePanel> {
public:
    RaceRetryPanel() = default;

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_RetryStateEntered();
    void On_RetryStateExited();
};

}  // namespace Assets::KelvoSDK::Scripts
