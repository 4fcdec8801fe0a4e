/*
 * Holds what the concrete states share: the list that keeps first instances alive, and the helpers
 * for debug lines and handler lists.
 */
#include "KelvoSDK/Scripts/States/State.h"

#include <vector>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"

namespace Assets::KelvoSDK::Scripts {
namespace {

// A function-local static is built on first use, so it does not depend on the initialization order
// of other files.
std::vector<std::shared_ptr<State>>& programStates() {
    static std::vector<std::shared_ptr<State>> states;
    return states;
}

}  // namespace

void State::KeepForProgram(std::shared_ptr<State> state) {
    programStates().push_back(std::move(state));
}

void State::ReleaseProgramStates() {
    // A state that a machine still shares lives on until that machine lets go too.
    programStates().clear();
}

void State::PrintState(std::string_view text) {
    LumoDebugManager::PrintViaInstance(text, DebugType::State);
}

void State::Raise(const LumoEventManager::GameStateHandler& handlers) {
    if (!handlers.empty()) handlers.Invoke();
}

}  // namespace Assets::KelvoSDK::Scripts
