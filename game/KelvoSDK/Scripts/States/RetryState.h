#pragma once

#include "Global/Shell/LumoEventManager.h"
#include "KelvoSDK/Scripts/States/State.h"

namespace Assets::KelvoSDK::Scripts {

// RetryState: the retry screen. Entering it stops the clock (time scale 0) after its entry
// handlers ran, so they still see the clock going.
class RetryState final : public State {
public:
    RetryState();
    ~RetryState() override;

    void Enter() override;
    void FixedExecute() override;
    void Execute() override;
    void LateExecute() override;
    void Exit() override;

    inline static RetryState* Instance = nullptr;  // the first RetryState made

    LumoEventManager::GameStateHandler Retry_OnEntered;
    LumoEventManager::GameStateHandler Retry_OnExited;
    LumoEventManager::GameStateHandler Retry_OnFixedExecuted;
    LumoEventManager::GameStateHandler Retry_OnExecuted;
    LumoEventManager::GameStateHandler Retry_OnLateExecuted;
};

}  // namespace Assets::KelvoSDK::Scripts
