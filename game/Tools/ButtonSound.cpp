/*
 * Registers Play for calls by name and hands clipName to the woken audio manager; without one a
 * call does nothing.
 */
#include "Tools/ButtonSound.h"

#include "KelvoSDK/Scripts/Managers/LumoAudioManager.h"

namespace glyph {

ButtonSound::ButtonSound() {
    Invokable("Play", &ButtonSound::Play);
}

void ButtonSound::Play() {
    if (auto* audio = Assets::KelvoSDK::Scripts::LumoAudioManager::Awoken()) audio->PlayAudio(clipName);
}

}  // namespace glyph
