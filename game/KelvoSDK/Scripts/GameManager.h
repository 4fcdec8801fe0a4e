#pragma once

#include <memory>
#include <string_view>

#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/LumoDebugManager.h"
#include "KelvoSDK/Scripts/LumoLevelManager.h"
#include "KelvoSDK/Scripts/StateMachine.h"

namespace Assets::KelvoSDK::Scripts {

// GameManager: the one shell component the engine drives. When it is created it wakes the other
// shell managers in a fixed order and subscribes its reactions to the button and level lists; on
// its first frame it enters the main menu; from then on it passes every frame, fixed step and late
// step to the current state. Each reaction is one state change.
//
// The order of the wake is binding: the handler lists run in subscription order, so the level
// manager (woken here before AddListeners) rebuilds the level before the game manager's own
// reaction to the same button changes the state. Managers are editor-set references; one that is
// not set is skipped in the wake, the first frame and the steps.
//
// Managers that join later take their places in the wake and the steps: the player preferences
// (AwakePlayerPrefsManager, first), the UI manager (AwakeLumoUIManager, then UpdateLumoUIManager
// after each frame step), the audio manager (AwakeLumoAudioManager, then StartLumoAudioManager on
// the first frame), all before the level manager; the object pool (AwakeObjectManager after the
// level manager, StartObjectManager on the first frame after the audio manager).
class GameManager : public engine::Script<GameManager> {
public:
    GameManager();
    GameManager(const GameManager& other);  // a copy gets a state machine of its own

    template <class V>
    void Fields(V& v) {
        v("_lumoLevelManager", _lumoLevelManager);
        v("_lumoDebugManager", _lumoDebugManager);
    }

    // Engine hooks
    void Awake() override;  // wake the managers, then AddListeners
    void Start() override;  // "Starting", main menu, then start the managers that need it
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void AddListeners();

    // Reactions to the buttons and the level outcome
    void On_Play();
    void On_Paused();
    void On_Resumed();  // gameplay is entered, then entered again
    void On_Homed();
    void On_Retryed();
    void On_NextLevel();
    void On_PreLevel();
    void On_LevelCompleted();
    void On_LevelFailed();

    StateMachine& stateMachine() { return *_stateMachine; }

private:
    void PrintGameManager(std::string_view text) const;  // through _lumoDebugManager, not the singleton
    static void RestartLevelOnSingleton();

    std::unique_ptr<StateMachine> _stateMachine;
    engine::Ref<LumoLevelManager> _lumoLevelManager;
    engine::Ref<LumoDebugManager> _lumoDebugManager;
};

}  // namespace Assets::KelvoSDK::Scripts
