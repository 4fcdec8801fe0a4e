/*
 * Default show, hide and wake steps for the family; a panel that overrides LumoPanelAwake loses
 * the initial hiding unless it does that itself.
 */
#include "KelvoSDK/Scripts/Panels/Casual/CasualPanel.h"

#include <engine/core/GameObject.h>

namespace Assets::KelvoSDK::Scripts {

void CasualPanel::LumoPanelAwake() {
    gameObject().SetActive(false);
}

void CasualPanel::HidePanel() {
    gameObject().SetActive(false);
}

void CasualPanel::ShowPanel() {
    gameObject().SetActive(true);
}

}  // namespace Assets::KelvoSDK::Scripts
