#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/AdminPanel.h"
#include "KelvoSDK/Scripts/Panels/Race/RacePanel.h"

namespace Assets::KelvoSDK::Scripts {

// RaceGamePlay: the gameplay screen over the running level of the Race family, shown while GamePlayState is
// the current state and hidden when it is left. It shows itself after writing its line.
class RaceGamePlay : public engine::Script<RaceGamePlay, RacePanel> {
public:
    RaceGamePlay() = default;

    template <class V>
    void Fields(V& v) {
        v("adminPanel", adminPanel);
    }

    void LumoPanelAwake() override;  // subscribes to the state's entry and exit
    void ShowPanel() override;
    void HidePanel() override;
    void On_GameplayEntered();
    void On_GameplayExited();

    engine::Ref<AdminPanel> adminPanel;  // kept for the scene's buttons; nothing here uses it
};

}  // namespace Assets::KelvoSDK::Scripts
