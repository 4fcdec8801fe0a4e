/*
 * Copies a sound's settings onto the audio source it is handed, then forwards play, stop and mute
 * calls to that source. Without a source those calls return quietly.
 */
#include "KelvoSDK/Scripts/Managers/Sound.h"

namespace Assets::KelvoSDK::Scripts {

// The settings are copied here and nowhere else, so a later change to volume or pitch reaches the
// source only when this runs again.
void Sound::SetSource(engine::AudioSource& audioSource) {
    source = &audioSource;
    audioSource.clip = clip;
    audioSource.pitch = pitch;
    audioSource.volume = volume;
    audioSource.playOnAwake = PlayOnAwake;
    audioSource.loop = Loop;
    audioSource.outputAudioMixerGroup = audioMixerGroup;
}

void Sound::Play() {
    if (source) source->Play();
}

void Sound::Stop() {
    if (source) source->Stop();
}

void Sound::Mute() {
    if (source) source->mute = true;
}

void Sound::UnMute() {
    if (source) source->mute = false;
}

}  // namespace Assets::KelvoSDK::Scripts
