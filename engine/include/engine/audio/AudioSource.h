#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/ListedWhileEnabled.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

// AudioSource: plays one clip on its object. Play() starts the clip from its beginning (again, if
// it was playing); a clip that does not loop stops by itself at its end. The play position moves
// on in frame step 7 by unscaled time times pitch (AudioSystem.h), so a paused game (time scale 0)
// still finishes its click. With playOnAwake it starts when it is enabled; disabling it stops it.
//
// What is heard is volume times the output group's gain (AudioMixerGroup.h), nothing while muted.
// All of this is state the engine keeps; the platform plays it when there is a sound device and
// the state is the same when there is none. Only an enabled source can play, so the audio system
// reads the enabled ones' list (ListedWhileEnabled.h).
namespace engine {

class AudioSource final : public Script<AudioSource, ListedWhileEnabled<AudioSource>> {
public:
    AudioSource() = default;
    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("pitch", pitch);
        v("volume", volume);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("mute", mute);
        v("outputAudioMixerGroup", outputAudioMixerGroup);
    }

    // Editor-set fields
    Ref<AudioClip> clip;
    float pitch = 1.0f;   // playback speed; 2 plays an octave up in half the time
    float volume = 1.0f;  // 0 ... 1
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    Ref<AudioMixerGroup> outputAudioMixerGroup;  // empty: straight to the output at full gain

    // Playing
    void Play();  // from the start; nothing without a clip
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }                    // seconds into the clip
    std::uint32_t playCount() const { return playCount_; }  // how many times Play started it

    // What the output should sound now: volume x group gain, 0 while muted or stopped.
    float audibleVolume() const;

    // Moves the play position on by `seconds` of real time (AudioSystem, step 7).
    void Advance(float seconds);

    void OnEnable() override;   // plays when playOnAwake
    void OnDisable() override;  // stops

private:
    bool playing_ = false;
    float time_ = 0.0f;
    std::uint32_t playCount_ = 0;
};

}  // namespace engine
