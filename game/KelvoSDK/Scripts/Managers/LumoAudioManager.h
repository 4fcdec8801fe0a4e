#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/audio/AudioMixer.h>
#include <engine/core/Ref.h>

#include "Global/Shell/LumoSingletonManager.h"
#include "KelvoSDK/Scripts/Managers/Sound.h"

namespace Assets::KelvoSDK::Scripts {

// LumoAudioManager: the game's named sounds and its two switches, sound effects and music. Each
// switch is one exposed mixer parameter ("myMasterVol" on audioMixer, "myMusicVol" on musicMixer;
// 1 audible, 0 silent), flipped by its toggle button and stored at once through the player
// preferences. The game manager wakes it third (after the settings panels subscribed to the
// toggles, so they run first) and starts it on its first frame, after the main menu is entered.
//
// Sounds are played by name (PlayAudio("Click")); the first sound of that name is the one, and a
// name no sound has does nothing. A mixer that is not set is reported once and its switch then
// only stores the choice.
class LumoAudioManager : public ::LumoSingletonManager<LumoAudioManager> {
public:
    LumoAudioManager() = default;

    template <class V>
    void Fields(V& v) {
        v("audioMixer", audioMixer);
        v("isAudioPlaying", isAudioPlaying);
        v("audioMasterVolume", audioMasterVolume);
        v("musicMixer", musicMixer);
        v("isMusicPlaying", isMusicPlaying);
        v("musicMasterVolume", musicMasterVolume);
        v("sounds", sounds);
    }

    void AwakeLumoAudioManager();  // subscribes to the toggles, makes one source per sound
    void StartLumoAudioManager();  // play-on-awake sounds, then the stored switches into the mixers
    void StartPlayOnAwakeAudios();

    void MusicToggle();
    void AudioToggle();
    void PlayMusics();
    void StopMusics();
    void PlayAudios();
    void StopAudios();

    // The manager AwakeLumoAudioManager last ran on, while it lives: the run's own sounds
    // (GameSounds) go to it. Null before any woke and once it is destroyed.
    static LumoAudioManager* Awoken();

    void PlayAudio(const std::string& audioName);
    void StopAudio(const std::string& audioName);
    void MuteAudio(const std::string& audioName);
    void UnMuteAudio(const std::string& audioName);

    engine::Ref<engine::AudioMixer> audioMixer;
    bool isAudioPlaying = true;
    float audioMasterVolume = 1.0f;
    engine::Ref<engine::AudioMixer> musicMixer;
    bool isMusicPlaying = true;
    float musicMasterVolume = 1.0f;
    std::vector<Sound> sounds;

    static constexpr const char* kMasterVolume = "myMasterVol";
    static constexpr const char* kMusicVolume = "myMusicVol";

private:
    Sound* FindSound(std::string_view audioName);
    void SetMixer(engine::Ref<engine::AudioMixer>& mixer, const char* parameter, float value, bool& warned);
    static void SavePrefs(bool music, bool playing, float volume);

    static engine::Ref<LumoAudioManager>& awokenManager();

    bool audioMixerWarned_ = false;
    bool musicMixerWarned_ = false;
};

}  // namespace Assets::KelvoSDK::Scripts
