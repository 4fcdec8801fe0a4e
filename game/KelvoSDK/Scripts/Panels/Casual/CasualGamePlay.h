#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/AdminPanel.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualPanel.h"

namespace Assets::KelvoSDK::Scripts {

// CasualGamePlay: the gameplay screen over the running level of the Casual family, shown while GamePlayState
// is the current state and hidden when it is left. It shows itself after writing its line.
class CasualGamePlay : public engine::Script<CasualGamePlay, CasualPanel> {
public:
    CasualGamePlay() = default;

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
