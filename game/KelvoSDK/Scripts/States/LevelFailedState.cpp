/*
 * Passes the state machine's calls on to the level-failed handler lists, with a debug line first
 * in the hooks other than Execute. Nothing here touches the clock or picks the next state.
 */
#include "KelvoSDK/Scripts/States/LevelFailedState.h"

namespace Assets::KelvoSDK::Scripts {

LevelFailedState::LevelFailedState() {
    if (!Instance) Instance = this;
}

LevelFailedState::~LevelFailedState() {
    // A later object never took Instance, so destroying it leaves the first one reachable.
    if (Instance == this) Instance = nullptr;
}

void LevelFailedState::Enter() {
    PrintState("Level Failed state Entered");
    Raise(LevelFailedState_OnEntered);
}

void LevelFailedState::FixedExecute() {
    PrintState("Level Failed fixed executed");
    Raise(LevelFailedState_OnFixedExecuted);
}

void LevelFailedState::Execute() {
    Raise(LevelFailedState_OnExecuted);
}

void LevelFailedState::LateExecute() {
    PrintState("Level Failed late executed");
    Raise(LevelFailedState_OnLateExecuted);
}

void LevelFailedState::Exit() {
    PrintState("Level failed state Exited");
    Raise(LevelFailedState_OnExited);
}

}  // namespace Assets::KelvoSDK::Scripts
