/*
 * Keeps the switch images in step with the sound and music toggles. Waking subscribes to the
 * static input lists and then refreshes the images; the work itself is in SettingsPanelSteps,
 * which is handed this panel.
 */
#include "KelvoSDK/Scripts/Panels/Casual/CasualSettingsPanel.h"

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"
#include "KelvoSDK/Scripts/Panels/SettingsPanelSteps.h"

namespace Assets::KelvoSDK::Scripts {

void CasualSettingsPanel::LumoPanelAwake() {
    UIInputManager::On_SoundToggle.Add(this, &CasualSettingsPanel::SoundToggleChanged);
    UIInputManager::On_MusicToggle.Add(this, &CasualSettingsPanel::MusicToggleChanged);
    GetPlayerPrefSettings();
}

void CasualSettingsPanel::GetPlayerPrefSettings() {
    // The same flag goes to this call and to the sound toggle, so a missing sound image reported
    // at wake is not reported again on a later toggle. The music step takes no flag.
    SettingsPanelSteps::GetPlayerPrefSettings(*this, soundImagesWarned_, "CasualSettingsPanel");
}

void CasualSettingsPanel::MusicToggleChanged() {
    SettingsPanelSteps::MusicToggleChanged(*this);
}

void CasualSettingsPanel::SoundToggleChanged() {
    SettingsPanelSteps::SoundToggleChanged(*this, soundImagesWarned_, "CasualSettingsPanel");
}

void CasualSettingsPanel::ShowPanel() {
    LumoDebugManager::PrintViaInstance("SettingsPanel panel is activated", DebugType::UI);
    gameObject().SetActive(true);
}

void CasualSettingsPanel::HidePanel() {
    LumoDebugManager::PrintViaInstance("Settings panel is deactivated", DebugType::UI);
    gameObject().SetActive(false);
}

}  // namespace Assets::KelvoSDK::Scripts
