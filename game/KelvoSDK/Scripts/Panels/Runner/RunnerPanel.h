#pragma once

#include <engine/core/Component.h>

#include "KelvoSDK/Scripts/Panels/ILumoPanel.h"

namespace Assets::KelvoSDK::Scripts {

// RunnerPanel: the base of the Runner family's panels. A panel is shown and hidden as a whole by
// making its object active or inactive; the concrete panels follow their state's entry and exit.
class RunnerPanel : public engine::Behaviour, public ILumoPanel {
public:
    virtual void LumoPanelAwake();  // the panel starts hidden
    void HidePanel() override;      // inactive
    void ShowPanel() override;      // active
    void LumoOnUpdate() override {}

protected:
    RunnerPanel() = default;
    RunnerPanel(const RunnerPanel&) = default;
};

}  // namespace Assets::KelvoSDK::Scripts
