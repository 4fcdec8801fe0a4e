#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"

// SoundOutput: the desktop's speakers, through SDL2_mixer. Each frame the engine's AudioSystem
// hands it the voices that should sound (AudioSystem.h); it starts a mixer channel for a new voice
// (or a restarted one), sets every channel's volume and halts the channels of voices that ended.
// Pitch is not applied: SDL2_mixer plays a clip at its own rate.
//
// Without a sound device — the "dummy" driver, or a device that fails to open — Open writes one
// warning and returns false, and Sync does nothing: the engine's audio state is the same either way.
// Main thread only; one SoundOutput at a time.
//
//   platform::SoundOutput sound;
//   if (sound.Open()) world.GetSystem<engine::AudioSystem>()->SetOutput(&sound);  // after StartGame
namespace platform {

class SoundOutput final : public engine::AudioOutput {
public:
    SoundOutput();
    ~SoundOutput() override;  // halts every channel and closes the device
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    bool Open();  // false, with one console warning, when there is no sound device
    void Close();
    bool isOpen() const;

    void Sync(const std::vector<engine::AudioVoice>& voices) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
