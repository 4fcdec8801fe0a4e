#pragma once

#include "Global/Shell/LumoEventManager.h"
#include "KelvoSDK/Scripts/States/State.h"

namespace Assets::KelvoSDK::Scripts {

// SettingState: the settings screen as a state. The state machine does not make one, so its
// Instance stays null and nothing enters it; its lists are there for panels written against it.
// Its step hooks do nothing.
class SettingState final : public State {
public:
    SettingState();
    ~SettingState() override;

    void Enter() override;
    void FixedExecute() override {}
    void Execute() override {}
    void LateExecute() override {}
    void Exit() override;

    inline static SettingState* Instance = nullptr;  // the first SettingState made

    LumoEventManager::GameStateHandler SettingsState_OnEntered;
    LumoEventManager::GameStateHandler SettingsState_OnExited;
};

}  // namespace Assets::KelvoSDK::Scripts
