/*
 * Subscribes two handlers to the level manager's static events while enabled, and plays the clip
 * named in the matching field. Without a woken audio manager the clip is skipped.
 */
#include "Tools/OutcomeSounds.h"

#include "Tools/GameSounds.h"

#include "KelvoSDK/Scripts/Managers/LumoAudioManager.h"
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"

namespace glyph {
namespace {

using Assets::KelvoSDK::Scripts::LumoAudioManager;
using Assets::KelvoSDK::Scripts::LumoLevelManager;

void PlayByName(const std::string& name) {
    if (auto* audio = LumoAudioManager::Awoken()) audio->PlayAudio(name);
}

}  // namespace

void OutcomeSounds::OnEnable() {
    LumoLevelManager::On_LevelCompleted.Add(this, &OutcomeSounds::OnLevelCompleted);
    LumoLevelManager::On_LevelFailed.Add(this, &OutcomeSounds::OnLevelFailed);
}

// Mirrors OnEnable pair by pair; a handler left behind would still be called while this is
// disabled.
void OutcomeSounds::OnDisable() {
    LumoLevelManager::On_LevelCompleted.Remove(this, &OutcomeSounds::OnLevelCompleted);
    LumoLevelManager::On_LevelFailed.Remove(this, &OutcomeSounds::OnLevelFailed);
}

void OutcomeSounds::OnLevelCompleted() {
    PlayByName(wonClip);
}

void OutcomeSounds::OnLevelFailed() {
    PlayByName(failedClip);
    // Called directly because GameSounds::Play buzzes just for the names it knows, and failedClip
    // is a field the scene can set.
    GameSounds::Buzz(GameSounds::kLevelLostBuzz);
}

}  // namespace glyph
