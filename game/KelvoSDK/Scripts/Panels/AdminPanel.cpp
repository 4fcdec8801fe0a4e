/*
 * Opens and closes the panel by switching its whole object active or inactive, after writing a UI
 * debug line. Neither call changes isActive.
 */
#include "KelvoSDK/Scripts/Panels/AdminPanel.h"

#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"

namespace Assets::KelvoSDK::Scripts {

void AdminPanel::ShowPanel() {
    LumoDebugManager::PrintViaInstance("Admin panel is activated", DebugType::UI);
    gameObject().SetActive(true);
}

void AdminPanel::HidePanel() {
    LumoDebugManager::PrintViaInstance("Admin panel is deactivated", DebugType::UI);
    gameObject().SetActive(false);
}

}  // namespace Assets::KelvoSDK::Scripts
