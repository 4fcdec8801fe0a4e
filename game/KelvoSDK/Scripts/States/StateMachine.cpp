/*
 * Builds the six states and forwards the game manager's steps to the current one. SetState is the
 * full switch, with exit, entry and notification, while ExitState merely steps back to the
 * previous state. The machine works through plain pointers and does not check that a state given
 * to SetState is one of its own.
 */
#include "KelvoSDK/Scripts/States/StateMachine.h"

#include <engine/core/Console.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/States/GamePlayState.h"
#include "KelvoSDK/Scripts/States/LevelFailedState.h"
#include "KelvoSDK/Scripts/States/LevelSuccessState.h"
#include "KelvoSDK/Scripts/States/MainMenuState.h"
#include "KelvoSDK/Scripts/States/PauseState.h"
#include "KelvoSDK/Scripts/States/RetryState.h"

namespace Assets::KelvoSDK::Scripts {

StateMachine::StateMachine() {
    InitiliazeStates();
}

void StateMachine::InitiliazeStates() {
    MakeState<MainMenuState>();
    MakeState<GamePlayState>();
    MakeState<PauseState>();
    MakeState<LevelFailedState>();
    MakeState<LevelSuccessState>();
    MakeState<RetryState>();
}

template <class S>
void StateMachine::MakeState() {
    auto state = std::make_shared<S>();
    // The constructor has already claimed Instance if it was free, so this test tells whether the
    // new object is the first of its class. A second machine's states fail it and are held by that
    // machine's list alone.
    if (S::Instance == state.get()) State::KeepForProgram(state);
    _states.push_back(std::move(state));
}

void StateMachine::SetState(State* newState) {
    if (!newState) {
        engine::Console::LogError(
            "StateMachine.SetState: no state given (a state's Instance is not made yet?); the "
            "current state stays");
        return;
    }
    if (_currentState) _currentState->Exit();
    LumoDebugManager::PrintViaInstance("Current state is settings up", DebugType::State);
    _previousState = _currentState;
    // Set before Enter, so an entry handler that asks for the current state gets the new one.
    // Switching from gameplay to pause leaves previous = gameplay and current = pause.
    _currentState = newState;
    _currentState->Enter();
    if (!On_StateChanged.empty()) On_StateChanged.Invoke();
}

void StateMachine::EnterState() {
    if (_currentState) _currentState->Enter();
}

void StateMachine::UpdateState() {
    if (_currentState) _currentState->Execute();
}

void StateMachine::FixedUpdateState() {
    if (_currentState) _currentState->FixedExecute();
}

void StateMachine::LateUpdateState() {
    if (_currentState) _currentState->LateExecute();
}

void StateMachine::ExitState() {
    if (_currentState) _currentState->Exit();
    // The previous pointer stays as it is and On_StateChanged is not raised. After gameplay then
    // pause, gameplay is current again without its entry setting the time scale. After a single
    // SetState the previous state is null, so the steps do nothing again.
    _currentState = _previousState;
}

}  // namespace Assets::KelvoSDK::Scripts
