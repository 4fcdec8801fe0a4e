/*
 * Plays the engine's voices through SDL_mixer by comparing each list given to Sync with the
 * channels started earlier. Until Open has succeeded, Sync does nothing. Sync starts, restarts and
 * stops channels and sets their volume, taking its samples from a cache of converted clips. The
 * suspended flag is kept whether or not the device is open, so a sound started while held is
 * paused at once.
 */
#include "platform/SoundOutput.h"

#include <cmath>
#include <set>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Console.h"

namespace platform {
namespace {

constexpr int kChannels = 32;  // more sounds at once than a level ever plays

// Channel -1 means nothing was started for this source: it is new, has no clip, or could not be
// played.
struct Playing {
    int channel = -1;
    std::uint32_t playCount = 0;
};

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

}  // namespace

struct SoundOutput::State {
    bool open = false;
    bool suspended = false;
    // Mixer chunks made from clips, converted to the device's format once per clip.
    std::map<const engine::AudioClip*, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
    std::map<std::uint64_t, Playing> playing;  // by source handle

    // Needs the open device, whose format the samples are converted to. A failed load leaves a
    // null entry, so the next request tries again and warns again.
    Mix_Chunk* ChunkOf(const engine::AudioClip& clip) {
        auto& chunk = chunks[&clip];
        if (!chunk) {
            const std::vector<std::uint8_t> wav = clip.ToWav();
            // The final 1 lets the mixer close the stream. The chunk has its own samples, so the
            // WAV bytes need to live only through this call.
            chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
            if (!chunk)
                engine::Console::LogWarning("sound: cannot play " + clip.name() + ": " + Mix_GetError());
        }
        return chunk.get();
    }
};

SoundOutput::SoundOutput() : state_(std::make_unique<State>()) {}

SoundOutput::~SoundOutput() {
    Close();
}

bool SoundOutput::Open() {
    if (state_->open) return true;
    const auto warn = [](const std::string& why) {
        engine::Console::LogWarning("sound: " + why + "; the game plays on without sound");
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return warn(std::string("no sound device (") + SDL_GetError() + ")");
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL's dummy driver opens without error but is heard nowhere, so it is treated as having no
    // device.
    if (driver && std::string(driver) == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return warn("no sound device (SDL's \"dummy\" audio driver)");
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Copied before the subsystem is shut down, since later SDL calls may replace the error
        // text.
        const std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return warn("the sound device did not open (" + why + ")");
    }
    Mix_AllocateChannels(kChannels);
    state_->open = true;
    return true;
}

void SoundOutput::Close() {
    if (!state_->open) return;
    // Channels stop before their chunks are freed, and chunks are freed before the mixer closes.
    Mix_HaltChannel(-1);
    state_->playing.clear();
    state_->chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_->open = false;
}

void SoundOutput::Suspend(bool suspended) {
    state_->suspended = suspended;
    if (!state_->open) return;
    if (suspended)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

bool SoundOutput::isSuspended() const {
    return state_->suspended;
}

bool SoundOutput::isOpen() const {
    return state_->open;
}

void SoundOutput::Sync(const std::vector<engine::AudioVoice>& voices) {
    if (!state_->open) return;
    std::set<std::uint64_t> listed;
    for (const engine::AudioVoice& voice : voices) {
        // Slot in the high half, generation in the low: slot 3, generation 2 gives
        // 0x0000000300000002. A reused slot with a new generation is thus a different source.
        const std::uint64_t key = (std::uint64_t(voice.source.slot) << 32) | voice.source.generation;
        listed.insert(key);
        Playing& now = state_->playing[key];
        // A changed play count means the source was played again, so it restarts. A voice without
        // a channel is tried again on every Sync.
        if (now.channel < 0 || now.playCount != voice.playCount) {
            if (now.channel >= 0) Mix_HaltChannel(now.channel);
            Mix_Chunk* chunk = voice.clip ? state_->ChunkOf(*voice.clip) : nullptr;
            // The first -1 asks for any free channel, and the result is -1 when none is free. For
            // loops, -1 repeats without end and 0 plays once.
            now.channel = chunk ? Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0) : -1;
            if (now.channel >= 0 && state_->suspended) Mix_Pause(now.channel);
            now.playCount = voice.playCount;
        }
        if (now.channel >= 0)
            Mix_Volume(now.channel, static_cast<int>(std::lround(voice.volume * MIX_MAX_VOLUME)));
    }
    // Sources missing from this list are stopped and forgotten; erase returns the next entry, so
    // the walk goes on.
    for (auto it = state_->playing.begin(); it != state_->playing.end();) {
        if (listed.contains(it->first)) {
            ++it;
            continue;
        }
        if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
        it = state_->playing.erase(it);
    }
}

}  // namespace platform
