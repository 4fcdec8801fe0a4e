#pragma once

#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Runner/RunnerPanel.h"

namespace Assets::KelvoSDK::Scripts {

// AdminPanel: an administration panel inside a gameplay panel, opened and closed by its buttons.
class AdminPanel : public engine::Script<AdminPanel, RunnerPanel> {
public:
    AdminPanel() = default;

    template <class V>
    void Fields(V& v) {
        v("isActive", isActive);
    }

    void ShowPanel() override;
    void HidePanel() override;

    bool isActive = false;  // set in the scene; nothing reads it
};

}  // namespace Assets::KelvoSDK::Scripts
