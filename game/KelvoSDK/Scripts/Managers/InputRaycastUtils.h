#pragma once

#include <vector>

#include <engine/ui/EventSystem.h>

namespace Assets::KelvoSDK::Scripts {

// InputRaycastUtils: whether the pointer is over an element of the main menu's buttons, the
// elements on the layer named "Main Menu". Tap to start asks it so that a tap on a button does not
// also start the game.
class InputRaycastUtils {
public:
    InputRaycastUtils() = delete;

    static bool IsPointerOverUIElement();
    // Every screen-UI element under the pointer, topmost first; empty when none.
    static std::vector<engine::UIRaycastHit> GetEventSystemRaycastResults();
    static bool IsPointerOverUIElement(const std::vector<engine::UIRaycastHit>& results);

    static constexpr const char* kMainMenuLayer = "Main Menu";
};

}  // namespace Assets::KelvoSDK::Scripts
