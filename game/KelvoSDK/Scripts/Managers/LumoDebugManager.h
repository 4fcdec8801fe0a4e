#pragma once

#include <string_view>

#include "Global/Shell/LumoSingletonManager.h"
#include "KelvoSDK/Scripts/Types/DebugType.h"

namespace Assets::KelvoSDK::Scripts {

// LumoDebugManager: the shell's debug log. Each category has a switch set in the scene and a
// rich-text prefix; PrintDebug writes prefix + message as one information line while the
// category is on and the master switch DeactivateDebugs is off. A line that is not written is
// never built, so the per-step state lines cost two flag tests when their category is off.
class LumoDebugManager : public ::LumoSingletonManager<LumoDebugManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("DeactivateDebugs", DeactivateDebugs);
        v("UIDebug", UIDebug);
        v("InputDebug", InputDebug);
        v("StateDebug", StateDebug);
        v("SingletonManager", SingletonManager);
        v("GameManager", GameManager);
        v("AudioManager", AudioManager);
    }

    void PrintDebug(std::string_view debugMessage, DebugType type) const;

    // PrintDebug on the singleton, as the states, buttons and managers reach it; skipped when
    // there is no debug manager any more (after it was destroyed).
    static void PrintViaInstance(std::string_view debugMessage, DebugType type);

    bool DeactivateDebugs = false;  // master switch: true silences every category
    bool UIDebug = false;
    bool InputDebug = false;
    bool StateDebug = false;
    bool SingletonManager = false;
    bool GameManager = false;
    bool AudioManager = false;
};

}  // namespace Assets::KelvoSDK::Scripts
