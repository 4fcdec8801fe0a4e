/*
 * Keeps the playback state of a sound source: Play and Stop set it, and Advance moves the position
 * on, wrapping or stopping at the clip's end. No sound is made here.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "core/EnabledList.h"

namespace engine {

template class ListedWhileEnabled<AudioSource>;

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    time_ = 0.0f;
    // Rises on a restart too, when playing_ was already true, so a reader can tell a restart from
    // playback going on.
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

float AudioSource::audibleVolume() const {
    if (!playing_ || mute) return 0.0f;
    const float gain = outputAudioMixerGroup ? outputAudioMixerGroup->gain() : 1.0f;
    return std::clamp(volume, 0.0f, 1.0f) * gain;
}

void AudioSource::Advance(float seconds) {
    if (!playing_) return;
    if (!clip) {
        Stop();
        return;
    }
    const float length = clip->length();
    time_ += seconds * std::max(pitch, 0.0f);
    if (time_ < length) return;
    // With a length of 4, a time of 4.5 wraps to 0.5. An empty clip stops even when looping, as
    // fmod by 0 gives NaN.
    if (loop && length > 0.0f)
        time_ = std::fmod(time_, length);
    else
        Stop();
}

void AudioSource::OnEnable() {
    ListedWhileEnabled::OnEnable();
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    ListedWhileEnabled::OnDisable();
    Stop();
}

}  // namespace engine
