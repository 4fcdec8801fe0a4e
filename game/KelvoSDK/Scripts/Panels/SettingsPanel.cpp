/*
 * Keeps the settings panel's switch images in step with the sound and music toggles by running the
 * shared SettingsPanelSteps on this panel. The wake subscribes to both toggles and then draws the
 * images from the current and stored settings.
 */
#include "KelvoSDK/Scripts/Panels/SettingsPanel.h"

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"
#include "KelvoSDK/Scripts/Panels/SettingsPanelSteps.h"

namespace Assets::KelvoSDK::Scripts {

void SettingsPanel::LumoPanelAwake() {
    UIInputManager::On_SoundToggle.Add(this, &SettingsPanel::SoundToggleChanged);
    UIInputManager::On_MusicToggle.Add(this, &SettingsPanel::MusicToggleChanged);
    GetPlayerPrefSettings();
}

void SettingsPanel::GetPlayerPrefSettings() {
    SettingsPanelSteps::GetPlayerPrefSettings(*this, soundImagesWarned_, "SettingsPanel");
}

void SettingsPanel::MusicToggleChanged() {
    SettingsPanelSteps::MusicToggleChanged(*this);
}

// Shares soundImagesWarned_ with GetPlayerPrefSettings, so missing sound images are reported once
// whether the wake or a toggle meets them first.
void SettingsPanel::SoundToggleChanged() {
    SettingsPanelSteps::SoundToggleChanged(*this, soundImagesWarned_, "SettingsPanel");
}

void SettingsPanel::ShowPanel() {
    LumoDebugManager::PrintViaInstance("SettingsPanel panel is activated", DebugType::UI);
    gameObject().SetActive(true);
}

void SettingsPanel::HidePanel() {
    LumoDebugManager::PrintViaInstance("Settings panel is deactivated", DebugType::UI);
    gameObject().SetActive(false);
}

}  // namespace Assets::KelvoSDK::Scripts
