#include "Tools/GameSounds.h"

#include <cstdint>

#include <engine/core/Ref.h>
#include <engine/core/World.h>

#include "KelvoSDK/Scripts/LumoAudioManager.h"

namespace glyph::GameSounds {

using Assets::KelvoSDK::Scripts::LumoAudioManager;

void Play(const std::string& name) {
    // Not the manager's Instance(): that would make one where a scene has none.
    static engine::Ref<LumoAudioManager> audio;
    static std::uint64_t searchedFrame = 0;
    static const engine::World* searchedWorld = nullptr;
    if (!audio) {
        const engine::World& world = engine::World::Current();
        if (&world == searchedWorld && world.frameCount() == searchedFrame) return;
        searchedWorld = &world;
        searchedFrame = world.frameCount();
        audio = engine::Find<LumoAudioManager>(true);
        if (!audio) return;
    }
    audio->PlayAudio(name);
}

}  // namespace glyph::GameSounds
