#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <engine/audio/AudioSystem.h>

// WebSoundOutput: the engine's voices played through the page's Web Audio context. Each clip is
// copied into an audio buffer once, on its first play; each voice is a buffer source through its
// own gain node, restarted when its source is played again and stopped when it is no longer listed.
// Browsers keep a page's audio suspended until the player first touches it: the context is resumed
// on the first pointer press or key, and what plays before that is silent but kept in step. The
// page's tests read Module.glyphSound.context.state.
namespace platform::web {

class WebSoundOutput final : public engine::AudioOutput {
public:
    WebSoundOutput();
    void Sync(const std::vector<engine::AudioVoice>& voices) override;
    static int SoundingVoices();  // voices the page is playing now (tests read it)
    // Holds the page's sound where it is (the page hidden) and lets it play on; the first touch's
    // resume waits while it is held.
    static void Suspend(bool suspended);

private:
    int ClipId(const engine::AudioClip& clip);

    struct Playing {
        int voice = 0;  // the page's id for this voice
        std::uint32_t playCount = 0;
    };
    std::map<const engine::AudioClip*, int> clips_;
    std::map<std::uint64_t, Playing> playing_;  // by source handle (slot, generation)
    int nextVoice_ = 1;
};

}  // namespace platform::web
