/*
 * Turns engine hooks, button events and level outcomes into calls on one state machine. Awake
 * wakes the managers and subscribes the reactions, Start enters the main menu, and the three step
 * hooks then drive whichever state is current. Most reactions log a line and set a state; two of
 * them also restart the level, one before and one after the change.
 */
#include "KelvoSDK/Scripts/Managers/GameManager.h"

#include "KelvoSDK/Scripts/Managers/UIInputManager.h"
#include "KelvoSDK/Scripts/States/GamePlayState.h"
#include "KelvoSDK/Scripts/States/LevelFailedState.h"
#include "KelvoSDK/Scripts/States/LevelSuccessState.h"
#include "KelvoSDK/Scripts/States/MainMenuState.h"
#include "KelvoSDK/Scripts/States/PauseState.h"
#include "KelvoSDK/Scripts/States/RetryState.h"

namespace Assets::KelvoSDK::Scripts {

GameManager::GameManager() : _stateMachine(std::make_unique<StateMachine>()) {}

// Written by hand because a unique_ptr member can't be copied. The copy shares the manager
// references but not the current state; a member added to the class must be listed here too, or
// copies get its default.
GameManager::GameManager(const GameManager& other)
    : Script(other),
      _stateMachine(std::make_unique<StateMachine>()),
      _lumoUIManager(other._lumoUIManager),
      _lumoLevelManager(other._lumoLevelManager),
      _lumoAudioManager(other._lumoAudioManager),
      _lumoDebugManager(other._lumoDebugManager),
      _lumoPlayerPrefsManager(other._lumoPlayerPrefsManager),
      _lumoObjectManager(other._lumoObjectManager) {}

void GameManager::Awake() {
    if (_lumoPlayerPrefsManager) _lumoPlayerPrefsManager->AwakePlayerPrefsManager();
    if (_lumoUIManager) _lumoUIManager->AwakeLumoUIManager();
    if (_lumoAudioManager) _lumoAudioManager->AwakeLumoAudioManager();
    if (_lumoLevelManager) _lumoLevelManager->AwakeLumoLevelManager();
    if (_lumoObjectManager) _lumoObjectManager->AwakeObjectManager();
    AddListeners();
}

void GameManager::Start() {
    PrintGameManager("Starting");
    // The menu is entered before the audio manager and the object pool are started, so its entry
    // can't count on pooled copies or on the mixers being set.
    _stateMachine->SetState(MainMenuState::Instance);
    if (_lumoAudioManager) _lumoAudioManager->StartLumoAudioManager();
    if (_lumoObjectManager) _lumoObjectManager->StartObjectManager();
}

void GameManager::Update() {
    // The state runs first, so the UI manager's update already sees a state change made in this
    // frame's step.
    _stateMachine->UpdateState();
    if (_lumoUIManager) _lumoUIManager->UpdateLumoUIManager();
}

void GameManager::FixedUpdate() {
    _stateMachine->FixedUpdateState();
}

void GameManager::LateUpdate() {
    _stateMachine->LateUpdateState();
}

void GameManager::AddListeners() {
    UIInputManager::On_PlayButton.Add(this, &GameManager::On_Play);
    UIInputManager::On_PauseButton.Add(this, &GameManager::On_Paused);
    UIInputManager::On_ResumeButton.Add(this, &GameManager::On_Resumed);
    UIInputManager::On_HomeButton.Add(this, &GameManager::On_Homed);
    UIInputManager::On_RetryButton.Add(this, &GameManager::On_Retryed);
    UIInputManager::On_NextLevelButton.Add(this, &GameManager::On_NextLevel);
    UIInputManager::On_PreLevelButton.Add(this, &GameManager::On_PreLevel);
    // Restart shares On_Play: for this class it is just another entry into gameplay, and
    // rebuilding the level is left to other handlers of the button.
    UIInputManager::On_RestartLevelButton.Add(this, &GameManager::On_Play);
    LumoLevelManager::On_LevelCompleted.Add(this, &GameManager::On_LevelCompleted);
    LumoLevelManager::On_LevelFailed.Add(this, &GameManager::On_LevelFailed);
}

void GameManager::On_Play() {
    PrintGameManager("Game is starting");
    _stateMachine->SetState(GamePlayState::Instance);
}

void GameManager::On_Paused() {
    PrintGameManager("Game is paused");
    _stateMachine->SetState(PauseState::Instance);
}

void GameManager::On_AppHidden() {
    // Nothing happens outside gameplay, so a menu or result screen is not replaced by the pause
    // panel, and hiding the app again while paused doesn't pause twice.
    if (_stateMachine->currentState() == GamePlayState::Instance) On_Paused();
}

void GameManager::On_Resumed() {
    PrintGameManager("Game is resumed");
    _stateMachine->SetState(GamePlayState::Instance);
    _stateMachine->EnterState();
}

void GameManager::On_Homed() {
    PrintGameManager("Going back to home page!");
    // The level is restarted before the menu is entered, so the menu's entry finds the restarted
    // level; On_PreLevel does the two in the opposite order.
    RestartLevelOnSingleton();
    _stateMachine->SetState(MainMenuState::Instance);
}

void GameManager::On_Retryed() {
    PrintGameManager("Retry level setted");
    _stateMachine->SetState(RetryState::Instance);
}

void GameManager::On_NextLevel() {
    PrintGameManager("Game is starting");
    // Leads to the main menu and not straight into gameplay, although the log line is the one
    // On_Play prints.
    _stateMachine->SetState(MainMenuState::Instance);
}

void GameManager::On_PreLevel() {
    PrintGameManager("Pre level setted");
    _stateMachine->SetState(MainMenuState::Instance);
    RestartLevelOnSingleton();
}

void GameManager::On_LevelCompleted() {
    PrintGameManager("Level is completed");
    _stateMachine->SetState(LevelSuccessState::Instance);
}

void GameManager::On_LevelFailed() {
    PrintGameManager("Level is failed");
    _stateMachine->SetState(LevelFailedState::Instance);
}

void GameManager::PrintGameManager(std::string_view text) const {
    if (_lumoDebugManager) _lumoDebugManager->PrintDebug(text, DebugType::GameManager);
}

void GameManager::RestartLevelOnSingleton() {
    // Reached through the singleton, so it doesn't depend on _lumoLevelManager being set; with no
    // instance the restart is skipped and the caller's state change still happens.
    if (LumoLevelManager* levels = LumoSingletonManager<LumoLevelManager>::Instance()) levels->RestartLevel();
}

}  // namespace Assets::KelvoSDK::Scripts
