#pragma once

#include <memory>
#include <string_view>

#include "Global/Shell/LumoEventManager.h"

namespace Assets::KelvoSDK::Scripts {

// State: one state of the shell's state machine. A state does almost nothing itself: each hook
// writes its debug line (category State) and raises its handler list, to which panels, the run
// controller and others subscribe through the state's static Instance.
//
// Ownership: the first object of each state class becomes its class's Instance and lives as long
// as the program (KeepForProgram), because components subscribe to its lists and any game
// manager — including the next scene's — steps it. Later objects of the class belong to the
// state machine that made them.
class State {
public:
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    virtual ~State() = default;

    virtual void Enter() = 0;
    virtual void FixedExecute() = 0;
    virtual void Execute() = 0;
    virtual void LateExecute() = 0;
    virtual void Exit() = 0;

    // Keeps an Instance alive until ReleaseProgramStates.
    static void KeepForProgram(std::shared_ptr<State> state);
    // Lets go of every kept Instance (each clears its class's Instance as it goes): for a program
    // that starts another World (each test does).
    static void ReleaseProgramStates();

protected:
    static void PrintState(std::string_view text);  // category State, through the debug manager's Instance
    static void Raise(const LumoEventManager::GameStateHandler& handlers);  // skipped when empty
};

}  // namespace Assets::KelvoSDK::Scripts
