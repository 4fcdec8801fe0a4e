/*
 * Passes the state machine's calls on to the main menu's handler lists, and sets the clock running
 * on entry. That entry also ends a stop left by pause or retry, which do not undo it themselves.
 */
#include "KelvoSDK/Scripts/States/MainMenuState.h"

#include <engine/core/Time.h>

namespace Assets::KelvoSDK::Scripts {

MainMenuState::MainMenuState() {
    if (!Instance) Instance = this;
}

MainMenuState::~MainMenuState() {
    if (Instance == this) Instance = nullptr;
}

void MainMenuState::Enter() {
    PrintState("MainMenuState entered");
    Raise(MainMenu_OnEntered);
    // Overwrites any time scale an entry handler has set.
    engine::Time::SetTimeScale(1.0f);
}

void MainMenuState::FixedExecute() {
    PrintState("MainMenuState fixed executed");
    Raise(MainMenu_OnFixedExecuted);
}

void MainMenuState::Execute() {
    Raise(MainMenu_OnExecuted);
}

void MainMenuState::LateExecute() {
    PrintState("MainMenuState late executed");
    Raise(MainMenu_OnLateExecuted);
}

void MainMenuState::Exit() {
    PrintState("MainMenuState exited");
    Raise(MainMenu_OnExited);
}

}  // namespace Assets::KelvoSDK::Scripts
