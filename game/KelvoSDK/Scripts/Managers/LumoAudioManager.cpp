/*
 * Plays named sounds through one audio source each and keeps the effects and music switches.
 * Waking subscribes the toggles and builds the sources, which must exist before starting plays the
 * play-on-awake sounds. A toggle then sends 1 or 0 to its mixer, flips its flag and saves both
 * through the player preferences.
 */
#include "KelvoSDK/Scripts/Managers/LumoAudioManager.h"

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/Managers/PlayerPrefsManager.h"
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"

namespace Assets::KelvoSDK::Scripts {

// The reference is a local static, made on first use, so it doesn't depend on the order in which
// other statics are initialised.
engine::Ref<LumoAudioManager>& LumoAudioManager::awokenManager() {
    static engine::Ref<LumoAudioManager> manager;
    return manager;
}

LumoAudioManager* LumoAudioManager::Awoken() {
    return awokenManager().Get();
}

void LumoAudioManager::AwakeLumoAudioManager() {
    awokenManager() = this;
    UIInputManager::On_SoundToggle.Add(this, &LumoAudioManager::AudioToggle);
    UIInputManager::On_MusicToggle.Add(this, &LumoAudioManager::MusicToggle);
    // Sources are made for the sounds listed at this moment; one added to the list later gets none
    // here. The index keeps holder names apart when clips share a name: a first sound \"Click\"
    // gives \"Sound0-Click\".
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        engine::GameObject& holder = engine::GameObject::Create(
            "Sound" + std::to_string(i) + "-" + sounds[i].clipName, &gameObject().scene());
        holder.transform().SetParent(&gameObject().transform());
        sounds[i].SetSource(holder.AddComponent<engine::AudioSource>());
    }
}

void LumoAudioManager::StartLumoAudioManager() {
    StartPlayOnAwakeAudios();
    // The volume fields, not the isAudioPlaying and isMusicPlaying flags, decide what the mixers
    // receive at start.
    SetMixer(audioMixer, kMasterVolume, audioMasterVolume, audioMixerWarned_);
    SetMixer(musicMixer, kMusicVolume, musicMasterVolume, musicMixerWarned_);
}

void LumoAudioManager::StartPlayOnAwakeAudios() {
    for (const Sound& sound : sounds)
        if (sound.PlayOnAwake) PlayAudio(sound.clipName);
}

void LumoAudioManager::MusicToggle() {
    if (isMusicPlaying)
        StopMusics();
    else
        PlayMusics();
}

void LumoAudioManager::AudioToggle() {
    if (isAudioPlaying)
        StopAudios();
    else
        PlayAudios();
}

void LumoAudioManager::PlayMusics() {
    SetMixer(musicMixer, kMusicVolume, 1.0f, musicMixerWarned_);
    isMusicPlaying = true;
    SavePrefs(true, true, 1.0f);
}

void LumoAudioManager::StopMusics() {
    SetMixer(musicMixer, kMusicVolume, 0.0f, musicMixerWarned_);
    isMusicPlaying = false;
    SavePrefs(true, false, 0.0f);
}

void LumoAudioManager::PlayAudios() {
    SetMixer(audioMixer, kMasterVolume, 1.0f, audioMixerWarned_);
    isAudioPlaying = true;
    SavePrefs(false, true, 1.0f);
}

void LumoAudioManager::StopAudios() {
    SetMixer(audioMixer, kMasterVolume, 0.0f, audioMixerWarned_);
    isAudioPlaying = false;
    SavePrefs(false, false, 0.0f);
}

void LumoAudioManager::PlayAudio(const std::string& audioName) {
    if (Sound* sound = FindSound(audioName)) sound->Play();
}

void LumoAudioManager::StopAudio(const std::string& audioName) {
    if (Sound* sound = FindSound(audioName)) sound->Stop();
}

void LumoAudioManager::MuteAudio(const std::string& audioName) {
    if (Sound* sound = FindSound(audioName)) sound->Mute();
}

void LumoAudioManager::UnMuteAudio(const std::string& audioName) {
    if (Sound* sound = FindSound(audioName)) sound->UnMute();
}

// The pointer leads into the sounds vector, so it must not be kept across a change to that list.
Sound* LumoAudioManager::FindSound(std::string_view audioName) {
    for (Sound& sound : sounds)
        if (sound.clipName == audioName) return &sound;
    return nullptr;
}

// Returns quietly when the mixer takes the value. Otherwise it warns once per switch: the caller
// passes that switch's own flag, which is never cleared, so a failure at start keeps later toggles
// silent while the other switch can still warn.
void LumoAudioManager::SetMixer(engine::Ref<engine::AudioMixer>& mixer, const char* parameter, float value,
                                bool& warned) {
    if (mixer && mixer->SetFloat(parameter, value)) return;
    if (warned) return;
    warned = true;
    const std::string what = mixer ? "its mixer \"" + mixer->name() + "\" exposes no \"" + parameter + "\""
                                   : std::string("no mixer is set for \"") + parameter + "\"";
    engine::Console::LogWarning("LumoAudioManager on '" + gameObject().name() + "': " + what +
                                "; the switch is stored but changes no volume");
}

// Music picks which stored pair is written. Without a player preferences instance nothing is
// saved, and the switch holds for this run alone.
void LumoAudioManager::SavePrefs(bool music, bool playing, float volume) {
    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    if (!prefs) return;
    if (music)
        prefs->SaveMusicPlayerPrefs(playing, volume);
    else
        prefs->SaveAudioPlayerPrefs(playing, volume);
}

}  // namespace Assets::KelvoSDK::Scripts
