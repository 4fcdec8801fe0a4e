/*
 * Keeps the Race settings panel's switch images in step with the sound and music toggles by
 * running the shared SettingsPanelSteps on this panel. The wake subscribes first and then draws
 * the starting images; showing and hiding the panel does not refresh them.
 */
#include "KelvoSDK/Scripts/Panels/Race/RaceSettingsPanel.h"

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"
#include "KelvoSDK/Scripts/Panels/SettingsPanelSteps.h"

namespace Assets::KelvoSDK::Scripts {

void RaceSettingsPanel::LumoPanelAwake() {
    UIInputManager::On_SoundToggle.Add(this, &RaceSettingsPanel::SoundToggleChanged);
    UIInputManager::On_MusicToggle.Add(this, &RaceSettingsPanel::MusicToggleChanged);
    GetPlayerPrefSettings();
}

void RaceSettingsPanel::GetPlayerPrefSettings() {
    SettingsPanelSteps::GetPlayerPrefSettings(*this, soundImagesWarned_, "RaceSettingsPanel");
}

void RaceSettingsPanel::MusicToggleChanged() {
    SettingsPanelSteps::MusicToggleChanged(*this);
}

// Passes soundImagesWarned_ by reference, the same flag GetPlayerPrefSettings passes, so a warning
// given at wake is not repeated on a toggle.
void RaceSettingsPanel::SoundToggleChanged() {
    SettingsPanelSteps::SoundToggleChanged(*this, soundImagesWarned_, "RaceSettingsPanel");
}

void RaceSettingsPanel::ShowPanel() {
    LumoDebugManager::PrintViaInstance("Settings panel is activated", DebugType::UI);
    gameObject().SetActive(true);
}

void RaceSettingsPanel::HidePanel() {
    LumoDebugManager::PrintViaInstance("Settings panel is deactivated", DebugType::UI);
    gameObject().SetActive(false);
}

}  // namespace Assets::KelvoSDK::Scripts
