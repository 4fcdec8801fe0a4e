#pragma once

#include "Global/Shell/LumoEventManager.h"
#include "KelvoSDK/Scripts/States/State.h"

namespace Assets::KelvoSDK::Scripts {

// PauseState: the game paused. Entering it stops the clock (time scale 0) after its entry
// handlers ran, so they still see the clock going.
class PauseState final : public State {
public:
    PauseState();
    ~PauseState() override;

    void Enter() override;
    void FixedExecute() override;
    void Execute() override;
    void LateExecute() override;
    void Exit() override;

    inline static PauseState* Instance = nullptr;  // the first PauseState made

    LumoEventManager::GameStateHandler PauseState_OnEntered;
    LumoEventManager::GameStateHandler PauseState_OnExited;
    LumoEventManager::GameStateHandler PauseState_OnFixedExecuted;
    LumoEventManager::GameStateHandler PauseState_OnExecuted;
    LumoEventManager::GameStateHandler PauseState_OnLateExecuted;
};

}  // namespace Assets::KelvoSDK::Scripts
