/*
 * Gives the Race panels their default behaviour: an override that skips this wake also skips the
 * initial hiding.
 */
#include "KelvoSDK/Scripts/Panels/Race/RacePanel.h"

#include <engine/core/GameObject.h>

namespace Assets::KelvoSDK::Scripts {

void RacePanel::LumoPanelAwake() {
    gameObject().SetActive(false);
}

void RacePanel::HidePanel() {
    gameObject().SetActive(false);
}

void RacePanel::ShowPanel() {
    gameObject().SetActive(true);
}

}  // namespace Assets::KelvoSDK::Scripts
