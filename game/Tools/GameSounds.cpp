#include "Tools/GameSounds.h"

#include "KelvoSDK/Scripts/Managers/LumoAudioManager.h"

namespace glyph::GameSounds {

using Assets::KelvoSDK::Scripts::LumoAudioManager;

void Play(const std::string& name) {
    if (LumoAudioManager* audio = LumoAudioManager::Awoken()) audio->PlayAudio(name);
}

}  // namespace glyph::GameSounds
