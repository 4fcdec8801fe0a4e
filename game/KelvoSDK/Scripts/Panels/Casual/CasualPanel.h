#pragma once

#include <engine/core/Component.h>

#include "KelvoSDK/Scripts/Panels/ILumoPanel.h"

namespace Assets::KelvoSDK::Scripts {

// CasualPanel: the base of the Casual family's panels. A panel is shown and hidden as a whole by
// making its object active or inactive; the concrete panels follow their state's entry and exit.
class CasualPanel : public engine::Behaviour, public ILumoPanel {
public:
    void HidePanel() override;  // inactive
    void LumoOnUpdate() override {}
    virtual void LumoPanelAwake();  // the panel starts hidden
    void ShowPanel() override;      // active

protected:
    CasualPanel() = default;
    CasualPanel(const CasualPanel&) = default;
};

}  // namespace Assets::KelvoSDK::Scripts
