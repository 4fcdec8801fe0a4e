#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Casual/CasualPanel.h"

namespace Assets::KelvoSDK::Scripts {

// CasualLevelFailed: the level-failed screen of the Casual family, shown while LevelFailedState is the
// current state and hidden when it is left. It shows itself after writing its line.
class CasualLevelFailed : public engine::Script<CasualLevelFailed, CasualPanel> {
public:
    CasualLevelFailed() = default;

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_LevelFailedEntered();
    void On_LevelFailedExited();
};

}  // namespace Assets::KelvoSDK::Scripts
