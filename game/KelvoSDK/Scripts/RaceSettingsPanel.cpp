/*
 * Draws the Race settings panel's sound and music switches and shows or hides the panel. The wake
 * subscribes to both toggles and draws the starting images; each later toggle redraws one switch
 * from the audio manager's flag. Nothing here changes or stores a setting.
 */
#include "KelvoSDK/Scripts/RaceSettingsPanel.h"

#include <engine/core/Console.h>

#include "KelvoSDK/Scripts/LumoAudioManager.h"
#include "KelvoSDK/Scripts/LumoDebugManager.h"
#include "KelvoSDK/Scripts/PlayerPrefsManager.h"
#include "KelvoSDK/Scripts/UIInputManager.h"

namespace Assets::KelvoSDK::Scripts {
namespace {

bool AudioOn() {
    const LumoAudioManager* audio = LumoAudioManager::Instance();
    return audio && audio->isAudioPlaying;
}

bool MusicOn() {
    const LumoAudioManager* audio = LumoAudioManager::Instance();
    return audio && audio->isMusicPlaying;
}

bool Stored(const char* key) {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    return prefs && prefs->HasKey(key);
}

}  // namespace

void RaceSettingsPanel::LumoPanelAwake() {
    UIInputManager::On_SoundToggle.Add(this, &RaceSettingsPanel::SoundToggleChanged);
    UIInputManager::On_MusicToggle.Add(this, &RaceSettingsPanel::MusicToggleChanged);
    GetPlayerPrefSettings();
}

// A switch shows on if its flag is set or its key was never stored. With the flag false, a missing
// key gives on and a stored key gives off.
void RaceSettingsPanel::GetPlayerPrefSettings() {
    ShowSound(AudioOn() || !Stored("isAudioPlaying"));
    ShowMusic(MusicOn() || !Stored("isMusicPlaying"));
}

void RaceSettingsPanel::MusicToggleChanged() {
    if (!MusicImageOff || !MusicImageOn) return;
    ShowMusic(!MusicOn());
}

// Shows the opposite of the flag as it stands now, so this has to run before the flag is flipped:
// true now draws the off image.
void RaceSettingsPanel::SoundToggleChanged() {
    ShowSound(!AudioOn());
}

void RaceSettingsPanel::ShowPanel() {
    LumoDebugManager::PrintViaInstance("Settings panel is activated", DebugType::UI);
    gameObject().SetActive(true);
}

void RaceSettingsPanel::HidePanel() {
    LumoDebugManager::PrintViaInstance("Settings panel is deactivated", DebugType::UI);
    gameObject().SetActive(false);
}

// The two images are switched as a pair, so with either one missing neither is touched, and
// soundImagesWarned_ limits the warning to the first time.
void RaceSettingsPanel::ShowSound(bool on) {
    if (!AudioImageOn || !AudioImageOff) {
        if (!soundImagesWarned_)
            engine::Console::LogWarning("RaceSettingsPanel on '" + gameObject().name() +
                                        "': AudioImageOn or AudioImageOff is not set; the sound switch "
                                        "shows no image");
        soundImagesWarned_ = true;
        return;
    }
    AudioImageOn->SetActive(on);
    AudioImageOff->SetActive(!on);
}

void RaceSettingsPanel::ShowMusic(bool on) {
    if (!MusicImageOn || !MusicImageOff) return;
    MusicImageOff->SetActive(!on);
    MusicImageOn->SetActive(on);
}

}  // namespace Assets::KelvoSDK::Scripts
