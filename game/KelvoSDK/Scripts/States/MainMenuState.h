#pragma once

#include "Global/Shell/LumoEventManager.h"
#include "KelvoSDK/Scripts/States/State.h"

namespace Assets::KelvoSDK::Scripts {

// MainMenuState: the main menu, entered on the first frame and after home and level changes.
// Entering it restarts the clock (time scale 1) after its entry handlers ran.
class MainMenuState final : public State {
public:
    MainMenuState();
    ~MainMenuState() override;

    void Enter() override;
    void FixedExecute() override;
    void Execute() override;
    void LateExecute() override;
    void Exit() override;

    inline static MainMenuState* Instance = nullptr;  // the first MainMenuState made

    LumoEventManager::GameStateHandler MainMenu_OnEntered;
    LumoEventManager::GameStateHandler MainMenu_OnExited;
    LumoEventManager::GameStateHandler MainMenu_OnFixedExecuted;
    LumoEventManager::GameStateHandler MainMenu_OnLateExecuted;
    LumoEventManager::GameStateHandler MainMenu_OnExecuted;
};

}  // namespace Assets::KelvoSDK::Scripts
