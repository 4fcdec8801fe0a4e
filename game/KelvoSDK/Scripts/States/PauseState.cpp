/*
 * Passes the state machine's calls on to the pause handler lists, and stops the clock on entry.
 */
#include "KelvoSDK/Scripts/States/PauseState.h"

#include <engine/core/Time.h>

namespace Assets::KelvoSDK::Scripts {

PauseState::PauseState() {
    if (!Instance) Instance = this;
}

PauseState::~PauseState() {
    if (Instance == this) Instance = nullptr;
}

void PauseState::Enter() {
    PrintState("PauseState entered");
    Raise(PauseState_OnEntered);
    // Exit does not undo this: the scale stays 0 until something sets it again, as the entries of
    // main menu and gameplay do.
    engine::Time::SetTimeScale(0.0f);
}

void PauseState::FixedExecute() {
    PrintState("PauseState fixed executed");
    Raise(PauseState_OnFixedExecuted);
}

void PauseState::Execute() {
    Raise(PauseState_OnExecuted);
}

void PauseState::LateExecute() {
    PrintState("PauseState late executed");
    Raise(PauseState_OnLateExecuted);
}

void PauseState::Exit() {
    PrintState("PauseState exited");
    Raise(PauseState_OnExited);
}

}  // namespace Assets::KelvoSDK::Scripts
