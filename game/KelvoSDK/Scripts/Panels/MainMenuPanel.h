#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/ui/Text.h>

#include "KelvoSDK/Scripts/Panels/Runner/RunnerPanel.h"
#include "KelvoSDK/Scripts/Panels/Runner/RunnerTutorialPanel.h"
#include "KelvoSDK/Scripts/Panels/SettingsPanel.h"

namespace Assets::KelvoSDK::Scripts {

// MainMenuPanel: the main menu of the Runner family, shown while MainMenuState is the current state and
// hidden when it is left. It shows itself after writing its line.
class MainMenuPanel : public engine::Script<MainMenuPanel, RunnerPanel> {
public:
    MainMenuPanel() = default;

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
    engine::Ref<SettingsPanel> settingsPanel;        // a child of this panel
    engine::Ref<RunnerTutorialPanel> tutorialPanel;  // a child of this panel
};

}  // namespace Assets::KelvoSDK::Scripts
