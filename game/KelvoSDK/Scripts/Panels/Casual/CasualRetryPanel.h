#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Casual/CasualPanel.h"

namespace Assets::KelvoSDK::Scripts {

// CasualRetryPanel: the retry screen of the Casual family, shown while RetryState is the current state and
// hidden when it is left. It shows or hides itself before writing its line.
class CasualRetryPanel : public engine::Script<CasualRetryPanel, CasualPanel> {
public:
    CasualRetryPanel() = default;

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_RetryStateEntered();
    void On_RetryStateExited();
};

}  // namespace Assets::KelvoSDK::Scripts
