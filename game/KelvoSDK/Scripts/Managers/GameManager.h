#pragma once

#include <memory>
#include <string_view>

#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "Global/Shell/ObjectManager.h"
#include "KelvoSDK/Scripts/Managers/LumoAudioManager.h"
#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"
#include "KelvoSDK/Scripts/Managers/LumoUIManager.h"
#include "KelvoSDK/Scripts/Managers/PlayerPrefsManager.h"
#include "KelvoSDK/Scripts/States/StateMachine.h"

namespace Assets::KelvoSDK::Scripts {

// GameManager: the one shell component the engine drives. When it is created it wakes the other
// shell managers in a fixed order and subscribes its reactions to the button and level lists; on
// its first frame it enters the main menu; from then on it passes every frame, fixed step and late
// step to the current state. Each reaction is one state change.
//
// The order of the wake is binding: player preferences, UI manager, audio manager, level manager,
// object pool, then AddListeners. The handler lists run in subscription order, so the settings
// panels (subscribed while the UI manager wakes) show a toggle before the audio manager flips its
// switch, and the level manager rebuilds the level before the game manager's own reaction to the
// same button changes the state. The stored switches are loaded first so that the panels and the
// audio manager wake with them. Managers are editor-set references; one that is not set is
// skipped in the wake, the first frame and the steps.
class GameManager : public engine::Script<GameManager> {
public:
    GameManager();
    GameManager(const GameManager& other);  // a copy gets a state machine of its own

    template <class V>
    void Fields(V& v) {
        v("_lumoUIManager", _lumoUIManager);
        v("_lumoLevelManager", _lumoLevelManager);
        v("_lumoAudioManager", _lumoAudioManager);
        v("_lumoDebugManager", _lumoDebugManager);
        v("_lumoPlayerPrefsManager", _lumoPlayerPrefsManager);
        v("_lumoObjectManager", _lumoObjectManager);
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
    // The app went out of sight (a hidden browser tab, a desktop window minimised or left for
    // another, a phone's home button): a level in play is paused as the pause button pauses it,
    // so the player comes back to the pause panel. Any other screen is left as it is.
    void On_AppHidden();

    StateMachine& stateMachine() { return *_stateMachine; }

private:
    void PrintGameManager(std::string_view text) const;  // through _lumoDebugManager, not the singleton
    static void RestartLevelOnSingleton();

    std::unique_ptr<StateMachine> _stateMachine;
    engine::Ref<LumoUIManager> _lumoUIManager;
    engine::Ref<LumoLevelManager> _lumoLevelManager;
    engine::Ref<LumoAudioManager> _lumoAudioManager;
    engine::Ref<LumoDebugManager> _lumoDebugManager;
    engine::Ref<PlayerPrefsManager> _lumoPlayerPrefsManager;
    engine::Ref<::ObjectManager> _lumoObjectManager;
};

}  // namespace Assets::KelvoSDK::Scripts
