#pragma once

#include <string>
#include <string_view>

#include "Global/Shell/LumoSingletonManager.h"
#include "KelvoSDK/Scripts/Managers/PlayerData.h"

namespace Assets::KelvoSDK::Scripts {

// PlayerPrefsManager: the sound and music switches kept across launches. The game manager wakes it
// first of the managers, so the audio manager and the settings panels already see the stored
// switches when they wake; the audio manager saves every switch it flips through it.
class PlayerPrefsManager : public ::LumoSingletonManager<PlayerPrefsManager> {
public:
    PlayerPrefsManager() = default;

    void AwakePlayerPrefsManager();
    void IntiliazePlayerPrefs();  // stored switches into the audio manager, four lines in AudioManager
    void SaveAudioPlayerPrefs(bool isAudioPlaying, float volume);
    void SaveMusicPlayerPrefs(bool isMusicPlaying, float volume);
    bool HasKey(const std::string& key) const;

    PlayerData playerData;

    // "True"/"False" and the shortest decimal ("1", "0", "0.5"), as the awake and save lines write them.
    static std::string SwitchText(bool value);
    static std::string NumberText(float value);
};

}  // namespace Assets::KelvoSDK::Scripts
