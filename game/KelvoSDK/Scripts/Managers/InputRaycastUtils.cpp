/*
 * Casts the pointer position against the screen UI and looks through the hits for one on the main
 * menu's layer.
 */
#include "KelvoSDK/Scripts/Managers/InputRaycastUtils.h"

#include <engine/core/Layers.h>
#include <engine/input/Input.h>

namespace Assets::KelvoSDK::Scripts {

bool InputRaycastUtils::IsPointerOverUIElement() {
    return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

std::vector<engine::UIRaycastHit> InputRaycastUtils::GetEventSystemRaycastResults() {
    return engine::EventSystem::RaycastAll(engine::Input::mousePosition());
}

bool InputRaycastUtils::IsPointerOverUIElement(const std::vector<engine::UIRaycastHit>& results) {
    const int mainMenu = engine::Layers::NameToLayer(kMainMenuLayer);
    // A negative index means the project has no such layer, so no hit can match and every press
    // counts as off the menu.
    if (mainMenu < 0) return false;
    for (const engine::UIRaycastHit& hit : results)
        if (hit.layer == mainMenu) return true;
    return false;
}

}  // namespace Assets::KelvoSDK::Scripts
