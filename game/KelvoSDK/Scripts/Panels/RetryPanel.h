#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Runner/RunnerPanel.h"

namespace Assets::KelvoSDK::Scripts {

// RetryPanel: the retry screen of the Runner family, shown while RetryState is the current state and hidden
// when it is left. It shows or hides itself before writing its line.
class RetryPanel : public engine::Script<RetryPanel, RunnerPanel> {
public:
    RetryPanel() = default;

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_RetryStateEntered();
    void On_RetryStateExited();
};

}  // namespace Assets::KelvoSDK::Scripts
