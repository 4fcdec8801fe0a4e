#include "Tools/ButtonSound.h"

#include <engine/core/World.h>

#include "KelvoSDK/Scripts/LumoAudioManager.h"

namespace glyph {

ButtonSound::ButtonSound() {
    Invokable("Play", &ButtonSound::Play);
}

void ButtonSound::Play() {
    if (auto* audio = engine::Find<Assets::KelvoSDK::Scripts::LumoAudioManager>(true))
        audio->PlayAudio(clipName);
}

}  // namespace glyph
