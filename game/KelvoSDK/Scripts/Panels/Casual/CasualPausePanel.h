#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Casual/CasualPanel.h"

namespace Assets::KelvoSDK::Scripts {

// CasualPausePanel: the pause screen of the Casual family, shown while PauseState is the current state and
// hidden when it is left. It shows or hides itself before writing its line.
class CasualPausePanel : public engine::Script<CasualPausePanel, CasualPanel> {
public:
    CasualPausePanel() = default;

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_PauseStateEntered();
    void On_PauseStateExited();
};

}  // namespace Assets::KelvoSDK::Scripts
