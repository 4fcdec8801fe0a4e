/*
 * Turns button presses into handler lists: each button method writes an Input debug line and then
 * raises its own list. The methods are registered by name in the constructor, and the game's
 * reaction lies wholly with the subscribers. A press with no subscribers leaves just its log
 * output.
 */
#include "KelvoSDK/Scripts/UIInputManager.h"

#include <string_view>

#include <engine/core/Console.h>

#include "KelvoSDK/Scripts/LumoDebugManager.h"

namespace Assets::KelvoSDK::Scripts {
namespace {

// The shared path of the buttons other than Resume. The line is written before the handlers run,
// so it precedes whatever they log.
void Press(std::string_view text, const LumoEventManager::GameInputHandler& handlers) {
    LumoDebugManager::PrintViaInstance(text, DebugType::Input);
    if (!handlers.empty()) handlers.Invoke();
}

}  // namespace

// The names are plain strings that do not follow a renamed method, so a new or renamed button
// needs its entry here changed by hand.
UIInputManager::UIInputManager() {
    Invokable("PlayButton", &UIInputManager::PlayButton);
    Invokable("PauseButton", &UIInputManager::PauseButton);
    Invokable("ResumeButton", &UIInputManager::ResumeButton);
    Invokable("HomeButton", &UIInputManager::HomeButton);
    Invokable("RetryButton", &UIInputManager::RetryButton);
    Invokable("NextLevelButton", &UIInputManager::NextLevelButton);
    Invokable("PreLevelButton", &UIInputManager::PreLevelButton);
    Invokable("ResetLevelButton", &UIInputManager::ResetLevelButton);
    Invokable("RestartLevelButton", &UIInputManager::RestartLevelButton);
    Invokable("MusicToggle", &UIInputManager::MusicToggle);
    Invokable("SoundToggle", &UIInputManager::SoundToggle);
}

void UIInputManager::PlayButton() {
    Press("Play button clicked", On_PlayButton);
}

void UIInputManager::PauseButton() {
    Press("Pause button clicked", On_PauseButton);
}

// Does the work of Press itself, with one addition: the text also goes straight to the console,
// without passing through the debug manager.
void UIInputManager::ResumeButton() {
    LumoDebugManager::PrintViaInstance("Resume button clicked", DebugType::Input);
    engine::Console::Log("Resume button clicked");
    if (!On_ResumeButton.empty()) On_ResumeButton.Invoke();
}

void UIInputManager::HomeButton() {
    Press("Home button clicked", On_HomeButton);
}

void UIInputManager::RetryButton() {
    Press("Retry button clicked", On_RetryButton);
}

void UIInputManager::NextLevelButton() {
    Press("Next Level button clicked", On_NextLevelButton);
}

void UIInputManager::PreLevelButton() {
    Press("Pre Level button clicked", On_PreLevelButton);
}

void UIInputManager::ResetLevelButton() {
    Press("Reset Levels button clicked", On_ResetLevelButton);
}

void UIInputManager::RestartLevelButton() {
    Press("Restart Level button clicked", On_RestartLevelButton);
}

void UIInputManager::MusicToggle() {
    Press("Music Toggle button clicked", On_MusicToggle);
}

void UIInputManager::SoundToggle() {
    Press("Sound toggle button clicked", On_SoundToggle);
}

// Empties the lists for all subscribers at once, whoever added them; the registered button names
// stay. The lists are named one by one, so a list added to the class must be added here too or it
// keeps its handlers.
void UIInputManager::ClearAllLists() {
    for (LumoEventManager::GameInputHandler* list :
         {&On_PlayButton, &On_PauseButton, &On_ResumeButton, &On_HomeButton, &On_RetryButton,
          &On_NextLevelButton, &On_PreLevelButton, &On_ResetLevelButton, &On_RestartLevelButton,
          &On_MusicToggle, &On_SoundToggle})
        list->Clear();
}

}  // namespace Assets::KelvoSDK::Scripts
