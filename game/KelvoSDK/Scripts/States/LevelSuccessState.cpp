/*
 * Passes the state machine's calls on to the level-success handler lists, with a debug line first
 * in the hooks other than Execute. What happens after a win is left to the subscribers.
 */
#include "KelvoSDK/Scripts/States/LevelSuccessState.h"

namespace Assets::KelvoSDK::Scripts {

LevelSuccessState::LevelSuccessState() {
    if (!Instance) Instance = this;
}

LevelSuccessState::~LevelSuccessState() {
    // The comparison keeps a second machine's state from clearing an Instance that belongs to the
    // first.
    if (Instance == this) Instance = nullptr;
}

void LevelSuccessState::Enter() {
    PrintState("LevelSuccessState Entered");
    Raise(LevelSuccessState_OnEntered);
}

void LevelSuccessState::FixedExecute() {
    PrintState("LevelSuccessState fixed executed");
    Raise(LevelSuccessState_OnFixedExecuted);
}

void LevelSuccessState::Execute() {
    Raise(LevelSuccessState_OnExecuted);
}

void LevelSuccessState::LateExecute() {
    PrintState("LevelSuccessState late executed");
    Raise(LevelSuccessState_OnLateExecuted);
}

void LevelSuccessState::Exit() {
    PrintState("LevelSuccessState exited");
    Raise(LevelSuccessState_OnExited);
}

}  // namespace Assets::KelvoSDK::Scripts
