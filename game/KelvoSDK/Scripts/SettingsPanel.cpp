/*
 * Draws the settings panel's two switches from the audio manager's flags and the stored keys, and
 * shows or hides the panel. The wake subscribes to the sound and music toggles before drawing the
 * first images, and each toggle then redraws its own switch.
 */
#include "KelvoSDK/Scripts/SettingsPanel.h"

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

// Tells only whether the key exists, not its value; without a preferences manager it is false, so
// the switch is drawn as on.
bool Stored(const char* key) {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    return prefs && prefs->HasKey(key);
}

}  // namespace

void SettingsPanel::LumoPanelAwake() {
    UIInputManager::On_SoundToggle.Add(this, &SettingsPanel::SoundToggleChanged);
    UIInputManager::On_MusicToggle.Add(this, &SettingsPanel::MusicToggleChanged);
    GetPlayerPrefSettings();
}

void SettingsPanel::GetPlayerPrefSettings() {
    ShowSound(AudioOn() || !Stored("isAudioPlaying"));
    ShowMusic(MusicOn() || !Stored("isMusicPlaying"));
}

// Draws the state after the toggle by negating the current flag, which must therefore not have
// flipped yet: with isMusicPlaying false, the on image appears.
void SettingsPanel::MusicToggleChanged() {
    if (!MusicImageOff || !MusicImageOn) return;
    ShowMusic(!MusicOn());
}

void SettingsPanel::SoundToggleChanged() {
    ShowSound(!AudioOn());
}

void SettingsPanel::ShowPanel() {
    LumoDebugManager::PrintViaInstance("SettingsPanel panel is activated", DebugType::UI);
    gameObject().SetActive(true);
}

void SettingsPanel::HidePanel() {
    LumoDebugManager::PrintViaInstance("Settings panel is deactivated", DebugType::UI);
    gameObject().SetActive(false);
}

// Exactly one of the two images ends up active. If either is missing, both stay as they are and a
// warning is logged the first time only.
void SettingsPanel::ShowSound(bool on) {
    if (!AudioImageOn || !AudioImageOff) {
        if (!soundImagesWarned_)
            engine::Console::LogWarning("SettingsPanel on '" + gameObject().name() +
                                        "': AudioImageOn or AudioImageOff is not set; the sound switch "
                                        "shows no image");
        soundImagesWarned_ = true;
        return;
    }
    AudioImageOn->SetActive(on);
    AudioImageOff->SetActive(!on);
}

// Unlike ShowSound, returns silently when an image is missing.
void SettingsPanel::ShowMusic(bool on) {
    if (!MusicImageOn || !MusicImageOff) return;
    MusicImageOff->SetActive(!on);
    MusicImageOn->SetActive(on);
}

}  // namespace Assets::KelvoSDK::Scripts
