#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"

// AudioSystem: the frame's audio step (frame step 7). It moves every playing AudioSource on by the
// frame's unscaled time, then tells the output, if there is one, what should sound now. The output
// is the platform's (SDL2_mixer on the desktop, the browser's audio on the web); the engine only
// keeps the state, so a run without a sound device behaves exactly like one with.
//
//   engine::StartEngine(world);   // installs it (EngineStart.h)
//   world.GetSystem<engine::AudioSystem>()->SetOutput(&deviceOutput);  // optional, the caller's
namespace engine {

class World;

class AudioClip;

// One playing source as the output needs it.
struct AudioVoice {
    ObjectHandle source;              // which AudioSource: a new handle is a new voice
    const AudioClip* clip = nullptr;  // valid while the World lives
    std::uint32_t playCount = 0;      // changes when Play restarted the source
    float volume = 1.0f;              // what is heard: 0 ... 1, mixer gain and mute applied
    float pitch = 1.0f;
    bool loop = false;
    float time = 0.0f;  // seconds into the clip
};

// What a platform implements to make sound. Sync gets, once a frame, every voice that should be
// sounding; a voice that is no longer listed stops.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Sync(const std::vector<AudioVoice>& voices) = 0;
};

class AudioSystem final : public FrameSystem {
public:
    void SetOutput(AudioOutput* output) { output_ = output; }
    AudioOutput* output() const { return output_; }

    void AfterUpdate() override;  // step 7

    static std::vector<AudioVoice> CollectVoices();  // the playing sources of the current World

private:
    AudioOutput* output_ = nullptr;
};

// Makes AudioSource and the ".wav" and ".mixer" assets known to data files (a group as
// "mixers/Effects.mixer#Master"). Safe to call again.
void RegisterAudioComponents();

// Adds the audio step to the world unless it has one; registers AudioSource and the ".wav" and
// ".mixer" assets too.
AudioSystem& InstallAudio(World& world);

}  // namespace engine
