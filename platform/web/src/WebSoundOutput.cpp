/*
 * Plays the engine's voices in the browser through Web Audio. Sync takes the full list of current
 * voices, compares it with what it started earlier, and starts, restarts, adjusts or stops page
 * voices to match. Samples are copied to the page when a clip is first played. The constructor
 * must run first, because it creates the page-side state that the play, volume and stop calls read
 * without checking for it.
 */
#include "platform/web/WebSoundOutput.h"

#include <emscripten/emscripten.h>

#include <set>

#include <engine/audio/AudioClip.h>

namespace {

// The page's side: one AudioContext, the clips as AudioBuffers, the voices as source + gain pairs.
// The bodies are JavaScript, which clang-format would rewrite.
// clang-format off
EM_JS(void, SoundStart, (), {
    if (Module.glyphSound) return;
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    const sound = {context: Context ? new Context() : null, clips: [], voices: new Map(), held: false};
    Module.glyphSound = sound;
    if (!sound.context) return;
    const resume = () => {
        if (sound.context.state === 'suspended' && !sound.held) sound.context.resume();
    };
    for (const kind of ['pointerdown', 'touchstart', 'keydown'])
        document.addEventListener(kind, resume, {capture: true, passive: true});
});

EM_JS(void, SoundClip, (int id, const std::int16_t* samples, int frames, int channels, int rate), {
    const sound = Module.glyphSound;
    if (!sound.context) return;
    const buffer = sound.context.createBuffer(channels, frames, rate);
    const first = samples >> 1;
    for (let c = 0; c < channels; ++c) {
        const data = buffer.getChannelData(c);
        // HEAP16 is indexed in 16-bit units, hence the byte address halved above. Samples are
        // interleaved: in stereo, frame 3 of channel 1 is at first + 7. Dividing by 32768 maps
        // -32768 to -1.
        for (let i = 0; i < frames; ++i) data[i] = HEAP16[first + i * channels + c] / 32768;
    }
    sound.clips[id] = buffer;
});

EM_JS(void, SoundPlay, (int voice, int clip, int loop, float volume), {
    const sound = Module.glyphSound;
    if (!sound.context || !sound.clips[clip]) return;
    const source = sound.context.createBufferSource();
    const gain = sound.context.createGain();
    source.buffer = sound.clips[clip];
    source.loop = loop != 0;
    gain.gain.value = volume;
    source.connect(gain).connect(sound.context.destination);
    source.onended = () => {
        const now = sound.voices.get(voice);
        if (now && now.source === source) sound.voices.delete(voice);
    };
    source.start();
    sound.voices.set(voice, {source: source, gain: gain});
});

EM_JS(void, SoundVolume, (int voice, float volume), {
    const v = Module.glyphSound.voices.get(voice);
    if (v) v.gain.gain.value = volume;
});

// The ended event arrives after stop() returns, so its handler is dropped and the entry removed
// here. A voice that is unknown or has already finished is ignored.
EM_JS(void, SoundStop, (int voice), {
    const v = Module.glyphSound.voices.get(voice);
    if (!v) return;
    v.source.onended = null;
    v.source.stop();
    Module.glyphSound.voices.delete(voice);
});

// The held flag keeps SoundStart's input listeners from waking a context that was suspended on
// purpose.
EM_JS(void, SoundHold, (int held), {
    const sound = Module.glyphSound;
    if (!sound || !sound.context) return;
    sound.held = held != 0;
    if (sound.held)
        sound.context.suspend();
    else
        sound.context.resume();
});

EM_JS(int, SoundVoices, (), { return Module.glyphSound ? Module.glyphSound.voices.size : 0; });
// clang-format on

std::uint64_t KeyOf(const engine::AudioVoice& voice) {
    // A slot used again with a new generation gives a different key, so it counts as a new voice.
    return (std::uint64_t(voice.source.slot) << 32) | voice.source.generation;
}

}  // namespace

namespace platform::web {

WebSoundOutput::WebSoundOutput() {
    SoundStart();
}

void WebSoundOutput::Suspend(bool suspended) {
    SoundHold(suspended ? 1 : 0);
}

int WebSoundOutput::SoundingVoices() {
    return SoundVoices();
}

int WebSoundOutput::ClipId(const engine::AudioClip& clip) {
    // The size is read before the insertion, so ids run 0, 1, 2 in order of first use. Clips are
    // told apart by address.
    auto [it, added] = clips_.emplace(&clip, static_cast<int>(clips_.size()));
    if (added)
        SoundClip(it->second, clip.samples().data(), clip.samplesPerChannel(), clip.channels(),
                  clip.frequency());
    return it->second;
}

void WebSoundOutput::Sync(const std::vector<engine::AudioVoice>& voices) {
    std::set<std::uint64_t> listed;
    for (const engine::AudioVoice& voice : voices) {
        const std::uint64_t key = KeyOf(voice);
        listed.insert(key);
        auto [it, added] = playing_.try_emplace(key);
        Playing& now = it->second;
        // A changed play count means the source was played again. A clip that ended by itself
        // keeps its entry in playing_, so it stays silent until the count changes.
        if (added || now.playCount != voice.playCount) {
            if (!added) SoundStop(now.voice);
            now.voice = nextVoice_++;
            now.playCount = voice.playCount;
            if (voice.clip) SoundPlay(now.voice, ClipId(*voice.clip), voice.loop, voice.volume);
        }
        SoundVolume(now.voice, voice.volume);
    }
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (listed.contains(it->first)) {
            ++it;
            continue;
        }
        SoundStop(it->second.voice);
        it = playing_.erase(it);
    }
}

}  // namespace platform::web
