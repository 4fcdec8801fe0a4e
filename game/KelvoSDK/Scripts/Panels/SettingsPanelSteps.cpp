/*
 * Answers the settings steps' questions about the audio and preference managers, reading both
 * afresh on each call.
 */
#include "KelvoSDK/Scripts/Panels/SettingsPanelSteps.h"

#include "KelvoSDK/Scripts/Managers/LumoAudioManager.h"
#include "KelvoSDK/Scripts/Managers/PlayerPrefsManager.h"

namespace Assets::KelvoSDK::Scripts::SettingsPanelSteps {

bool AudioOn() {
    const LumoAudioManager* audio = LumoAudioManager::Instance();
    return audio && audio->isAudioPlaying;
}

bool MusicOn() {
    const LumoAudioManager* audio = LumoAudioManager::Instance();
    return audio && audio->isMusicPlaying;
}

// False also when there is no preferences manager, which GetPlayerPrefSettings then treats like a
// first launch and shows the switch as on.
bool Stored(const char* key) {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    return prefs && prefs->HasKey(key);
}

}  // namespace Assets::KelvoSDK::Scripts::SettingsPanelSteps
