#pragma once

#include "Global/Shell/LumoEventManager.h"
#include "KelvoSDK/Scripts/States/State.h"

namespace Assets::KelvoSDK::Scripts {

// LevelSuccessState: the level was won. It keeps the time scale the previous state left (0 after
// pause or retry).
class LevelSuccessState final : public State {
public:
    LevelSuccessState();
    ~LevelSuccessState() override;

    void Enter() override;
    void FixedExecute() override;
    void Execute() override;
    void LateExecute() override;
    void Exit() override;

    inline static LevelSuccessState* Instance = nullptr;  // the first LevelSuccessState made

    LumoEventManager::GameStateHandler LevelSuccessState_OnEntered;
    LumoEventManager::GameStateHandler LevelSuccessState_OnExited;
    LumoEventManager::GameStateHandler LevelSuccessState_OnFixedExecuted;
    LumoEventManager::GameStateHandler LevelSuccessState_OnExecuted;
    LumoEventManager::GameStateHandler LevelSuccessState_OnLateExecuted;
};

}  // namespace Assets::KelvoSDK::Scripts
