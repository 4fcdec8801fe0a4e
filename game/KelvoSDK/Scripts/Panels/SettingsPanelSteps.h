#pragma once

#include <string>

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>

// SettingsPanelSteps: what the settings panels of the three families (SettingsPanel,
// RaceSettingsPanel, CasualSettingsPanel) do alike. Each panel keeps its own base, fields and texts
// and runs these steps on itself; `Panel` is any of them (it has AudioImageOn, AudioImageOff,
// MusicImageOn and MusicImageOff).
namespace Assets::KelvoSDK::Scripts::SettingsPanelSteps {

bool AudioOn();                // the audio manager's isAudioPlaying (false without one)
bool MusicOn();                // its isMusicPlaying
bool Stored(const char* key);  // the player's store holds the key

// The sound switch's images show `on`. Without both images nothing is shown and the panel says so
// once (`warned` remembers), naming its class.
template <class Panel>
void ShowSound(Panel& panel, bool on, bool& warned, const char* className) {
    if (!panel.AudioImageOn || !panel.AudioImageOff) {
        if (!warned)
            engine::Console::LogWarning(std::string(className) + " on '" + panel.gameObject().name() +
                                        "': AudioImageOn or AudioImageOff is not set; the sound switch "
                                        "shows no image");
        warned = true;
        return;
    }
    panel.AudioImageOn->SetActive(on);
    panel.AudioImageOff->SetActive(!on);
}

// The music switch's images show `on`; without both images they are left alone.
template <class Panel>
void ShowMusic(Panel& panel, bool on) {
    if (!panel.MusicImageOn || !panel.MusicImageOff) return;
    panel.MusicImageOff->SetActive(!on);
    panel.MusicImageOn->SetActive(on);
}

// A switch counts as on while it is on, or while the store has never held it (a first launch).
template <class Panel>
void GetPlayerPrefSettings(Panel& panel, bool& warned, const char* className) {
    ShowSound(panel, AudioOn() || !Stored("isAudioPlaying"), warned, className);
    ShowMusic(panel, MusicOn() || !Stored("isMusicPlaying"));
}

// The toggles run before the audio manager flips its switch: they show the state it is about to take.
template <class Panel>
void MusicToggleChanged(Panel& panel) {
    if (!panel.MusicImageOff || !panel.MusicImageOn) return;
    ShowMusic(panel, !MusicOn());
}

template <class Panel>
void SoundToggleChanged(Panel& panel, bool& warned, const char* className) {
    ShowSound(panel, !AudioOn(), warned, className);
}

}  // namespace Assets::KelvoSDK::Scripts::SettingsPanelSteps
