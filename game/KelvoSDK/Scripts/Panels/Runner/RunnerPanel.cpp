/*
 * Gives the Runner panels their default behaviour: an override that does not call this wake does
 * not get hidden by it.
 */
#include "KelvoSDK/Scripts/Panels/Runner/RunnerPanel.h"

#include <engine/core/GameObject.h>

namespace Assets::KelvoSDK::Scripts {

void RunnerPanel::LumoPanelAwake() {
    gameObject().SetActive(false);
}

void RunnerPanel::HidePanel() {
    gameObject().SetActive(false);
}

void RunnerPanel::ShowPanel() {
    gameObject().SetActive(true);
}

}  // namespace Assets::KelvoSDK::Scripts
