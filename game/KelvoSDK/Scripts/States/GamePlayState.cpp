/*
 * Raises the gameplay handler lists as the state machine steps this state, and repeats the entry
 * after a level start. levelStarted just sets a flag, so the repeat runs from Execute and not
 * inside the level manager's announcement. SetState's own entry leaves the flag alone: a level
 * started before gameplay gives two entries, one from SetState and one from the first Execute.
 */
#include "KelvoSDK/Scripts/States/GamePlayState.h"

#include <engine/core/Time.h>

#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"

namespace Assets::KelvoSDK::Scripts {

GamePlayState::GamePlayState() {
    if (!Instance) Instance = this;
    LumoLevelManager::On_LevelStarted.Add(this, &GamePlayState::levelStarted);
}

GamePlayState::~GamePlayState() {
    // The list is static and this state is no engine object, so nothing else would notice it is gone.
    LumoLevelManager::On_LevelStarted.Remove(this, &GamePlayState::levelStarted);
    if (Instance == this) Instance = nullptr;
}

void GamePlayState::levelStarted() {
    isLevelStarted = true;
}

void GamePlayState::Enter() {
    PrintState("Gameplay state Entered");
    Raise(Gameplay_OnEntered);
    engine::Time::SetTimeScale(1.0f);
}

void GamePlayState::FixedExecute() {
    PrintState("Gameplay state fixed executed");
    Raise(Gameplay_OnFixedExecuted);
}

void GamePlayState::Execute() {
    if (isLevelStarted) {
        GamePlayState::Enter();
        // Cleared after the entry, so a level start announced by an entry handler does not cause
        // another one.
        isLevelStarted = false;
    }
    Raise(Gameplay_OnExecuted);
}

void GamePlayState::LateExecute() {
    PrintState("Gameplay state late executed");
    Raise(Gameplay_OnLateExecuted);
}

void GamePlayState::Exit() {
    PrintState("Gameplay state Exited");
    Raise(Gameplay_OnExited);
}

}  // namespace Assets::KelvoSDK::Scripts
