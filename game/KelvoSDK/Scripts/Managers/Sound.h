#pragma once

#include <string>

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioMixerGroup.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Ref.h>

namespace Assets::KelvoSDK::Scripts {

// Sound: one named sound of the audio manager's list, filled in the scene. The manager gives it its
// audio source when it wakes; until then (or for a sound whose object is gone) playing it does
// nothing.
class Sound {
public:
    template <class V>
    void Fields(V& v) {
        v("audioMixerGroup", audioMixerGroup);
        v("clipName", clipName);
        v("clip", clip);
        v("volume", volume);
        v("pitch", pitch);
        v("Loop", Loop);
        v("PlayOnAwake", PlayOnAwake);
    }

    void SetSource(engine::AudioSource& audioSource);  // clip, pitch, volume, play-on-awake, loop, group
    void Play();                                       // from the start
    void Stop();
    void Mute();
    void UnMute();

    engine::AudioSource* audioSource() const { return source.Get(); }

    engine::Ref<engine::AudioMixerGroup> audioMixerGroup;
    std::string clipName;  // compared exactly
    engine::Ref<engine::AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool Loop = false;
    bool PlayOnAwake = false;

private:
    engine::Ref<engine::AudioSource> source;
};

}  // namespace Assets::KelvoSDK::Scripts
