#pragma once

#include <memory>
#include <vector>

#include "Global/Shell/LumoEventManager.h"
#include "KelvoSDK/Scripts/States/State.h"

namespace Assets::KelvoSDK::Scripts {

// StateMachine: the game manager's current state and the switch between states. There is no
// table of allowed transitions: whoever calls SetState decides, and setting the current state
// again exits and re-enters it. The steps do nothing until the first SetState.
class StateMachine {
public:
    StateMachine();  // makes the six states (InitiliazeStates)
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Makes one of each state, in this order: main menu, gameplay, pause, level failed, level
    // completed, retry. The first of each class becomes its Instance (State.h).
    void InitiliazeStates();

    // Exit the current state (if any), make newState current, enter it, raise On_StateChanged.
    void SetState(State* newState);
    void EnterState();        // Enter() of the current state
    void UpdateState();       // Execute()
    void FixedUpdateState();  // FixedExecute()
    void LateUpdateState();   // LateExecute()
    // Exit() of the current state, then the previous state becomes current without being entered.
    void ExitState();

    State* currentState() const { return _currentState; }
    State* previousState() const { return _previousState; }

    LumoEventManager::GameStateHandler On_StateChanged;  // after every SetState

private:
    template <class S>
    void MakeState();

    State* _previousState = nullptr;  // states outlive machines (State.h): plain pointers
    State* _currentState = nullptr;
    std::vector<std::shared_ptr<State>> _states;  // in creation order
};

}  // namespace Assets::KelvoSDK::Scripts
