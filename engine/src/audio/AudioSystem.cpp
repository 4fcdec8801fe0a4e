/*
 * Moves the enabled audio sources on in time and installs audio in a world. AfterUpdate advances
 * the sources, then hands the output a snapshot of those still playing. InstallAudio registers the
 * component and the asset loaders, once per process, and keeps a world to one system.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

void AudioSystem::AfterUpdate() {
    const float seconds = Time::unscaledDeltaTime();
    for (AudioSource* source : AudioSource::allEnabled())
        source->Advance(seconds);
    // Collected after the advance, so a source that ended in this step is already left out.
    // Without an output the sources still keep time.
    if (output_) output_->Sync(CollectVoices());
}

std::vector<AudioVoice> AudioSystem::CollectVoices() {
    std::vector<AudioVoice> voices;
    for (AudioSource* source : AudioSource::allEnabled()) {
        if (!source->isPlaying()) continue;
        voices.push_back(AudioVoice{source->handle(), source->clip.Get(), source->playCount(),
                                    source->audibleVolume(), source->pitch, source->loop, source->time()});
    }
    return voices;
}

void RegisterAudioComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<AudioSource>("AudioSource");
    AssetStore::RegisterLoader(".wav", [](const std::filesystem::path& file, std::string& error) {
        std::unique_ptr<Object> clip = AudioClip::LoadWav(file, error);
        return clip;
    });
    AssetStore::RegisterLoader(".mixer", [](const std::filesystem::path& file, std::string& error) {
        std::unique_ptr<Object> mixer = AudioMixer::LoadDescription(file, error);
        return mixer;
    });
    AssetStore::RegisterPartFinder(".mixer", [](Object& asset, std::string_view part) -> Object* {
        // The cast relies on the ".mixer" loader above, which makes nothing but AudioMixer
        // objects.
        return static_cast<AudioMixer&>(asset).FindGroup(part);
    });
}

AudioSystem& InstallAudio(World& world) {
    RegisterAudioComponents();
    // A second call on the same world returns the system it has; two of them would advance each
    // source twice.
    if (AudioSystem* existing = world.GetSystem<AudioSystem>()) return *existing;
    auto system = std::make_shared<AudioSystem>();
    world.AddSystem(system);
    return *system;
}

}  // namespace engine
