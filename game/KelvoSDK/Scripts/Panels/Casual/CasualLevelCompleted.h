#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Casual/CasualPanel.h"

namespace Assets::KelvoSDK::Scripts {

// CasualLevelCompleted: the level-completed screen of the Casual family, shown while LevelSuccessState is the
// current state and hidden when it is left. It shows itself after writing its line.
class CasualLevelCompleted : public engine::Script<CasualLevelCompleted, CasualPanel> {
public:
    CasualLevelCompleted() = default;

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_LevelCompletedEntered();
    void On_LevelCompletedExited();
};

}  // namespace Assets::KelvoSDK::Scripts
