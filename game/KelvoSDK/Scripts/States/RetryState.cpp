/*
 * Passes the state machine's calls on to the retry handler lists, and stops the clock on entry.
 */
#include "KelvoSDK/Scripts/States/RetryState.h"

#include <engine/core/Time.h>

namespace Assets::KelvoSDK::Scripts {

RetryState::RetryState() {
    if (!Instance) Instance = this;
}

RetryState::~RetryState() {
    if (Instance == this) Instance = nullptr;
}

void RetryState::Enter() {
    PrintState("RetryState entered");
    Raise(Retry_OnEntered);
    // Coming last, this wins over a scale set by an entry handler, and Exit leaves it at 0 for the
    // next state.
    engine::Time::SetTimeScale(0.0f);
}

void RetryState::FixedExecute() {
    PrintState("RetryState fixed executed");
    Raise(Retry_OnFixedExecuted);
}

void RetryState::Execute() {
    Raise(Retry_OnExecuted);
}

void RetryState::LateExecute() {
    PrintState("RetryState late executed");
    Raise(Retry_OnLateExecuted);
}

void RetryState::Exit() {
    PrintState("RetryState exited");
    Raise(Retry_OnExited);
}

}  // namespace Assets::KelvoSDK::Scripts
