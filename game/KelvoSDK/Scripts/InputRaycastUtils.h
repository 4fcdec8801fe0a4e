#pragma once

#include <vector>

#include <engine/ui/EventSystem.h>

// InputRaycastUtils: whether the pointer is over screen UI. The main menu asks it so that a tap on
// one of its buttons (elements on the "Main Menu" layer) does not also start the game; the stroke
// capture asks for any hit, so that a press on a screen button never begins a stroke.
namespace Assets::KelvoSDK::Scripts {

class InputRaycastUtils {
public:
    // True when any hit's object lies on the layer named "Main Menu".
    static bool IsPointerOverUIElement();
    // The raycast-target screen-UI graphics under the pointer, topmost first; empty for none.
    static std::vector<engine::UIRaycastHit> GetEventSystemRaycastResults();
    static bool IsPointerOverUIElement(const std::vector<engine::UIRaycastHit>& results);
};

}  // namespace Assets::KelvoSDK::Scripts
