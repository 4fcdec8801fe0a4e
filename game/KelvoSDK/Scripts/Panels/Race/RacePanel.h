#pragma once

#include <engine/core/Component.h>

#include "KelvoSDK/Scripts/Panels/ILumoPanel.h"

namespace Assets::KelvoSDK::Scripts {

// RacePanel: the base of the Race family's panels. A panel is shown and hidden as a whole by
// making its object active or inactive; the concrete panels follow their state's entry and exit.
class RacePanel : public engine::Behaviour, public ILumoPanel {
public:
    void LumoOnUpdate() override {}
    virtual void LumoPanelAwake();  // the panel starts hidden
    void HidePanel() override;      // inactive
    void ShowPanel() override;      // active

protected:
    RacePanel() = default;
    RacePanel(const RacePanel&) = default;
};

}  // namespace Assets::KelvoSDK::Scripts
