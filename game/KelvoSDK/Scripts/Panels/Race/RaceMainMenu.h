#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/ui/Text.h>

#include "KelvoSDK/Scripts/Panels/Race/RacePanel.h"
#include "KelvoSDK/Scripts/Panels/Race/RaceSettingsPanel.h"
#include "KelvoSDK/Scripts/Panels/Race/RaceTutorialPanel.h"

namespace Assets::KelvoSDK::Scripts {

// RaceMainMenu: the main menu of the Race family, shown while MainMenuState is the current state and hidden
// when it is left. It shows itself after writing its line.
class RaceMainMenu : public engine::Script<RaceMainMenu, RacePanel> {
public:
    RaceMainMenu() = default;

    template <class V>
    void Fields(V& v) {
        v("dinamicLevelText", dinamicLevelText);
        v("settingsPanel", settingsPanel);
        v("tutorialPanel", tutorialPanel);
    }

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_MainMenuEntered();
    void On_MainMenuExited();

    engine::Ref<engine::Text> dinamicLevelText;    // the level text; no operation here writes it
    engine::Ref<RaceSettingsPanel> settingsPanel;  // a child of this panel
    engine::Ref<RaceTutorialPanel> tutorialPanel;  // a child of this panel
};

}  // namespace Assets::KelvoSDK::Scripts
