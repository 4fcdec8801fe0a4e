/*
 * Runs one level attempt from the level manager's and gameplay state's events. Level
 * initialization clears the score and finds the player's crowd, entering and leaving gameplay
 * switch forward movement on and off, and each executed gameplay step checks whether the crowd is
 * empty. An empty crowd is reported as a failure, while Success records the score before passing
 * the win to the level manager.
 */
#include "GAME/Scripts/Run/GameController.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include <engine/core/Console.h>
#include <engine/core/World.h>
#include <engine/data/AssetStore.h>
#include <engine/data/Paths.h>

#include "Global/Crowd/CrowdManager.h"
#include "Global/Scene/MoveZ.h"
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"
#include "KelvoSDK/Scripts/States/GamePlayState.h"

namespace GAME::Scripts {

using Assets::KelvoSDK::Scripts::GamePlayState;
using Assets::KelvoSDK::Scripts::LumoLevelManager;

GameController::GameController() {
    RegisterInvokables();
}

void GameController::RegisterInvokables() {
    // Invoke finds these methods by name, so the strings must match those used in
    // Gameplay_OnEntered and Gameplay_OnExited.
    Invokable("EnterProcess", &GameController::EnterProcess);
    Invokable("ExitProcess", &GameController::ExitProcess);
}

void GameController::OnEnable() {
    LumoLevelManager::On_LevelInitialized.Add(this, &GameController::On_LevelInitialized);
    // The gameplay events are hooked up only if the state exists at this moment; the level event
    // above does not depend on it.
    if (GamePlayState* gameplay = GamePlayState::Instance) {
        gameplay->Gameplay_OnEntered.Add(this, &GameController::Gameplay_OnEntered);
        gameplay->Gameplay_OnExited.Add(this, &GameController::Gameplay_OnExited);
        gameplay->Gameplay_OnExecuted.Add(this, &GameController::Gameplay_OnExecuted);
    }
}

void GameController::OnDisable() {
    LumoLevelManager::On_LevelInitialized.Remove(this, &GameController::On_LevelInitialized);
    if (GamePlayState* gameplay = GamePlayState::Instance) {
        gameplay->Gameplay_OnEntered.Remove(this, &GameController::Gameplay_OnEntered);
        gameplay->Gameplay_OnExited.Remove(this, &GameController::Gameplay_OnExited);
        gameplay->Gameplay_OnExecuted.Remove(this, &GameController::Gameplay_OnExecuted);
    }
}

void GameController::On_LevelInitialized() {
    // Cleared before the search, so a failed FindPlayer still leaves the new level without the old
    // score or result.
    _score = 0.0;
    _lastResult.reset();
    // The level manager raises this in the middle of its build: an error escaping here would skip
    // the rest of it (the stored level number, the analytics report), so it is written instead.
    try {
        FindPlayer();
    } catch (const std::exception& error) {
        engine::Console::LogError(gameObject().Path() + " > GameController.FindPlayer: " + error.what());
    }
}

void GameController::Gameplay_OnEntered() {
    Invoke("EnterProcess", 0.1f);
}

void GameController::Gameplay_OnExited() {
    Invoke("ExitProcess", 0.1f);
}

void GameController::Gameplay_OnExecuted() {
    UpdateProcess();
}

void GameController::EnterProcess() {
    if (MoveZ* move = MoveZ::Instance()) move->isMove = true;
}

void GameController::ExitProcess() {
    if (MoveZ* move = MoveZ::Instance()) move->isMove = false;
}

void GameController::UpdateProcess() {
    // With no player assigned there is nothing to count, so the level is not failed.
    if (player && player->Count() == 0) Fail();
}

void GameController::Fail() {
    if (LumoLevelManager* levels = LumoLevelManager::Instance()) levels->Fail();
}

void GameController::Success() {
    LumoLevelManager* levels = LumoLevelManager::Instance();
    if (!levels) return;
    // Recording comes before levels->Success and only while the level is not marked completed, so
    // calling this for a completed level does not record again. Without a current level, the win
    // is still passed on.
    if (levels->currentLevel && !levels->currentLevel->IsLevelCompleted) RecordResult();
    levels->Success();
}

void GameController::AddToScore(float multiplier) {
    _score += multiplier;
}

// Needs a level manager with a current level, both dereferenced unchecked here; Success tests them
// first.
void GameController::RecordResult() {
    const auto& level = *LumoLevelManager::Instance()->currentLevel;
    std::optional<LevelScore::Thresholds> thresholds;
    if (level.levelPrefab) {
        const std::string path = engine::World::Current().assets().TemplatePath(*level.levelPrefab);
        std::string error;
        // A missing prefab or an empty path leaves the thresholds unset without a message; only a
        // path whose thresholds cannot be read logs the warning.
        if (!path.empty()) thresholds = LevelScore::ReadThresholds(engine::Paths::ResolveAsset(path), error);
        if (!path.empty() && !thresholds) engine::Console::LogWarning(error + "; the level shows no stars");
    }
    // lround rounds halves away from zero, so a score of 2.5 is recorded as 3.
    _lastResult = LevelScore::Record(engine::World::Current().settings(), level.levelId,
                                     static_cast<int>(std::lround(_score)), thresholds);
}

// Takes the first crowd of type Player. When there is none it throws and leaves player as it was;
// On_LevelInitialized catches that, while InitializedProcess lets it through to its caller.
void GameController::FindPlayer() {
    for (CrowdManager* crowd : engine::FindAll<CrowdManager>())
        if (crowd->type == PlayerType::Player) {
            player = crowd;
            return;
        }
    throw std::logic_error("Sequence contains no matching element");
}

void GameController::InitializedProcess() {
    FindPlayer();
}

}  // namespace GAME::Scripts
