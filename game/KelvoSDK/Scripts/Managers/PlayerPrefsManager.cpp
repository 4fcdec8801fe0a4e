/*
 * Moves the sound and music settings between PlayerData and the audio manager: into its fields at
 * wake, and back to the store on each save. The log lines read their values through playerData
 * again, so they show what a later read will give, not what was passed in.
 */
#include "KelvoSDK/Scripts/Managers/PlayerPrefsManager.h"

#include <cstdio>
#include <cstdlib>

#include <engine/core/World.h>
#include <engine/store/SettingsStore.h>

#include "KelvoSDK/Scripts/Managers/LumoAudioManager.h"
#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"

namespace Assets::KelvoSDK::Scripts {
namespace {

void PrintAudio(const std::string& text) {
    LumoDebugManager::PrintViaInstance(text, DebugType::AudioManager);
}

}  // namespace

void PlayerPrefsManager::AwakePlayerPrefsManager() {
    IntiliazePlayerPrefs();
}

void PlayerPrefsManager::IntiliazePlayerPrefs() {
    // Without an audio manager the copying is skipped, but the four lines below are still written.
    if (LumoAudioManager* audio = LumoAudioManager::Instance()) {
        audio->isAudioPlaying = playerData.isAudioPlaying();
        audio->audioMasterVolume = playerData.audioMasterVolume();
        audio->isMusicPlaying = playerData.isMusicPlaying();
        audio->musicMasterVolume = playerData.musicMasterVolume();
    }
    PrintAudio("isAudioPlaying awake: " + SwitchText(playerData.isAudioPlaying()));
    PrintAudio("audioMasterVolume awake: " + NumberText(playerData.audioMasterVolume()));
    PrintAudio("isMusicPlaying awake: " + SwitchText(playerData.isMusicPlaying()));
    PrintAudio("musicMasterVolume awake: " + NumberText(playerData.musicMasterVolume()));
}

// Both values are written before either is printed. A volume of 2 is logged as "1", because
// reading it back limits it to the range 0 to 1.
void PlayerPrefsManager::SaveAudioPlayerPrefs(bool isAudioPlaying, float volume) {
    playerData.isAudioPlaying(isAudioPlaying);
    playerData.audioMasterVolume(volume);
    PrintAudio("audioMasterVolume save: " + NumberText(playerData.audioMasterVolume()));
    PrintAudio("isAudioPlaying save: " + SwitchText(playerData.isAudioPlaying()));
}

void PlayerPrefsManager::SaveMusicPlayerPrefs(bool isMusicPlaying, float volume) {
    playerData.isMusicPlaying(isMusicPlaying);
    playerData.musicMasterVolume(volume);
    PrintAudio("musicMasterVolume save: " + NumberText(playerData.musicMasterVolume()));
    PrintAudio("isMusicPlaying save: " + SwitchText(playerData.isMusicPlaying()));
}

bool PlayerPrefsManager::HasKey(const std::string& key) const {
    return engine::World::Current().settings().HasKey(key);
}

std::string PlayerPrefsManager::SwitchText(bool value) {
    return value ? "True" : "False";
}

std::string PlayerPrefsManager::NumberText(float value) {
    // The fewest digits that read back as the same float (the browser's library has no float to_chars).
    char text[32];
    // Nine significant digits are enough to restore any finite float, so the loop ends with a
    // faithful text. 0.25 first gives "0.2", which reads back differently, then "0.25", which
    // matches. A NaN equals nothing, so it runs all nine rounds and keeps the last text.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

}  // namespace Assets::KelvoSDK::Scripts
