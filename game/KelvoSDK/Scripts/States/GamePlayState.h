#pragma once

#include "Global/Shell/LumoEventManager.h"
#include "KelvoSDK/Scripts/States/State.h"

namespace Assets::KelvoSDK::Scripts {

// GamePlayState: the run itself. Entering it restarts the clock (time scale 1) after its entry
// handlers ran.
//
// Every GamePlayState listens to the level manager's On_LevelStarted from its construction: a
// level change flags the state, and the next gameplay frame step runs the entry once more (so the
// entry handlers see the new level) and clears the flag. An announcement made in another state
// waits for gameplay; a second one before then adds nothing.
class GamePlayState final : public State {
public:
    GamePlayState();
    ~GamePlayState() override;

    void Enter() override;
    void FixedExecute() override;
    void Execute() override;
    void LateExecute() override;
    void Exit() override;

    void levelStarted();  // the On_LevelStarted handler

    inline static GamePlayState* Instance = nullptr;  // the first GamePlayState made

    LumoEventManager::GameStateHandler Gameplay_OnEntered;
    LumoEventManager::GameStateHandler Gameplay_OnExited;
    LumoEventManager::GameStateHandler Gameplay_OnFixedExecuted;
    LumoEventManager::GameStateHandler Gameplay_OnExecuted;
    LumoEventManager::GameStateHandler Gameplay_OnLateExecuted;

private:
    bool isLevelStarted = false;
};

}  // namespace Assets::KelvoSDK::Scripts
