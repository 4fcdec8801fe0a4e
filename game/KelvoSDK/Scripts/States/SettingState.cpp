/*
 * Raises the settings lists on entry and exit, with a debug line before each, and leaves the clock
 * as it was.
 */
#include "KelvoSDK/Scripts/States/SettingState.h"

namespace Assets::KelvoSDK::Scripts {

SettingState::SettingState() {
    if (!Instance) Instance = this;
}

SettingState::~SettingState() {
    if (Instance == this) Instance = nullptr;
}

void SettingState::Enter() {
    PrintState("SettingsState entered");
    Raise(SettingsState_OnEntered);
}

void SettingState::Exit() {
    PrintState("SettingState exited");
    Raise(SettingsState_OnExited);
}

}  // namespace Assets::KelvoSDK::Scripts
