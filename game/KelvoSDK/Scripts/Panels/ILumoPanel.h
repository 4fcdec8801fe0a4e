#pragma once

namespace Assets::KelvoSDK::Scripts {

// ILumoPanel: what the UI manager needs of a panel: show, hide and a per-frame hook.
class ILumoPanel {
public:
    virtual ~ILumoPanel() = default;
    virtual void ShowPanel() = 0;
    virtual void HidePanel() = 0;
    virtual void LumoOnUpdate() = 0;
};

}  // namespace Assets::KelvoSDK::Scripts
