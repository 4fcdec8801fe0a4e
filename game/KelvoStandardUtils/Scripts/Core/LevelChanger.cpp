/*
 * Ties a scene component to the gameplay state's entry and exit lists for as long as the component
 * lives. Hook subscribes and remembers the state, Start reports when there was none, and OnDestroy
 * unsubscribes.
 */
#include "KelvoStandardUtils/Scripts/Core/LevelChanger.h"

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>

#include "KelvoSDK/Scripts/States/GamePlayState.h"

namespace KelvoStandardUtils::Scripts::Core {

using Assets::KelvoSDK::Scripts::GamePlayState;

void LevelChanger::Hook() {
    GamePlayState* state = GamePlayState::Instance;
    // Makes repeated calls harmless: once hooked, a further call adds no second pair of entries.
    if (!state || _hooked) return;
    state->Gameplay_OnEntered.Add(this, &LevelChanger::Gameplay_OnEntered);
    state->Gameplay_OnExited.Add(this, &LevelChanger::Gameplay_OnExited);
    // Remembers which state holds the entries. OnDestroy compares this pointer with the current
    // Instance before use, since the state it points to may be gone by then.
    _hooked = state;
}

void LevelChanger::Start() {
    Hook();
    if (!_hooked)
        engine::Console::LogError("LevelChanger on " + gameObject().Path() +
                                  ": there is no gameplay state to hook (GamePlayState::Instance is empty); "
                                  "the game manager makes it when it wakes");
}

void LevelChanger::OnDestroy() {
    GamePlayState* state = GamePlayState::Instance;
    // A state released since (a new World) has taken our entries with it.
    if (!_hooked || state != _hooked) return;
    if (!state->Gameplay_OnEntered.empty())
        state->Gameplay_OnEntered.Remove(this, &LevelChanger::Gameplay_OnEntered);
    if (!state->Gameplay_OnExited.empty())
        state->Gameplay_OnExited.Remove(this, &LevelChanger::Gameplay_OnExited);
    _hooked = nullptr;
}

}  // namespace KelvoStandardUtils::Scripts::Core
