#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/ui/Text.h>

#include "KelvoSDK/Scripts/Panels/Casual/CasualPanel.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualSettingsPanel.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualTutorialPanel.h"

namespace Assets::KelvoSDK::Scripts {

// CasualMainMenu: the main menu of the Casual family, shown while MainMenuState is the current state and
// hidden when it is left. It shows itself after writing its line.
class CasualMainMenu : public engine::Script<CasualMainMenu, CasualPanel> {
public:
    CasualMainMenu() = default;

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

    engine::Ref<engine::Text> dinamicLevelText;      // the level text; no operation here writes it
    engine::Ref<CasualSettingsPanel> settingsPanel;  // a child of this panel
    engine::Ref<CasualTutorialPanel> tutorialPanel;  // a child of this panel
};

}  // namespace Assets::KelvoSDK::Scripts
