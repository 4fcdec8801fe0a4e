#pragma once

#include <engine/core/Component.h>

namespace Assets::KelvoSDK::Scripts {

// LumoInputManager: the base of the shell's input components (UIInputManager). It adds nothing;
// it names the role.
class LumoInputManager : public engine::Behaviour {
protected:
    LumoInputManager() = default;
    LumoInputManager(const LumoInputManager&) = default;
};

}  // namespace Assets::KelvoSDK::Scripts
