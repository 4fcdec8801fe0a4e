#pragma once

#include "Global/Shell/LumoEventManager.h"
#include "KelvoSDK/Scripts/States/State.h"

namespace Assets::KelvoSDK::Scripts {

// LevelFailedState: the level was lost. It keeps the time scale the previous state left (0 after
// pause or retry).
class LevelFailedState final : public State {
public:
    LevelFailedState();
    ~LevelFailedState() override;

    void Enter() override;
    void FixedExecute() override;
    void Execute() override;
    void LateExecute() override;
    void Exit() override;

    inline static LevelFailedState* Instance = nullptr;  // the first LevelFailedState made

    LumoEventManager::GameStateHandler LevelFailedState_OnEntered;
    LumoEventManager::GameStateHandler LevelFailedState_OnExited;
    LumoEventManager::GameStateHandler LevelFailedState_OnFixedExecuted;
    LumoEventManager::GameStateHandler LevelFailedState_OnExecuted;
    LumoEventManager::GameStateHandler LevelFailedState_OnLateExecuted;
};

}  // namespace Assets::KelvoSDK::Scripts
