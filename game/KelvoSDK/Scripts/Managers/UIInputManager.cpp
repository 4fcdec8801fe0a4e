/*
 * Turns button presses into calls on static listener lists. The constructor registers every row of
 * one table by name, so an operation can be reached by its name as well as by a direct call, and
 * ButtonNames reads the same table, which keeps the two in step. An operation writes its debug
 * line first and then invokes its list. The lists are shared by all instances and outlive them, so
 * subscribers stay until they are removed or ClearAllLists runs.
 */
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"

#include <array>
#include <string>
#include <string_view>

#include <engine/core/Console.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"

namespace Assets::KelvoSDK::Scripts {
namespace {

// The line is written even when nobody has subscribed, and before the listeners run, so it
// precedes whatever they print themselves.
void Press(std::string_view text, const LumoEventManager::GameInputHandler& handlers) {
    LumoDebugManager::PrintViaInstance(text, DebugType::Input);
    if (!handlers.empty()) handlers.Invoke();
}

// One row a button: the name the screens, the replay files and delayed calls use, and its operation.
struct ButtonRow {
    std::string_view name;
    void (UIInputManager::*operation)();
};

// The row order is the order ButtonNames reports. A new button needs a row here besides its
// operation and list; without one it has no registered name.
constexpr ButtonRow kButtons[] = {
    {"PlayButton", &UIInputManager::PlayButton},
    {"PauseButton", &UIInputManager::PauseButton},
    {"ResumeButton", &UIInputManager::ResumeButton},
    {"HomeButton", &UIInputManager::HomeButton},
    {"RetryButton", &UIInputManager::RetryButton},
    {"NextLevelButton", &UIInputManager::NextLevelButton},
    {"PreLevelButton", &UIInputManager::PreLevelButton},
    {"ResetLevelButton", &UIInputManager::ResetLevelButton},
    {"RestartLevelButton", &UIInputManager::RestartLevelButton},
    {"MusicToggle", &UIInputManager::MusicToggle},
    {"SoundToggle", &UIInputManager::SoundToggle},
};

}  // namespace

UIInputManager::UIInputManager() {
    for (const ButtonRow& button : kButtons)
        Invokable(std::string(button.name), button.operation);
}

std::span<const std::string_view> UIInputManager::ButtonNames() {
    // Built on the first call and kept for the life of the program, because the returned span only
    // points at this array and would dangle if it were an ordinary local.
    static const auto names = [] {
        std::array<std::string_view, std::size(kButtons)> out;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = kButtons[i].name;
        return out;
    }();
    return names;
}

void UIInputManager::PlayButton() {
    Press("Play button clicked", On_PlayButton);
}

void UIInputManager::PauseButton() {
    Press("Pause button clicked", On_PauseButton);
}

void UIInputManager::ResumeButton() {
    // Does not go through Press, because it also writes to the engine console between the debug
    // line and the listeners.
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

void UIInputManager::ClearAllLists() {
    // The lists are named by hand, not taken from kButtons; one left out here would carry its
    // subscribers over into the next World.
    for (LumoEventManager::GameInputHandler* list :
         {&On_PlayButton, &On_PauseButton, &On_ResumeButton, &On_HomeButton, &On_RetryButton,
          &On_NextLevelButton, &On_PreLevelButton, &On_ResetLevelButton, &On_RestartLevelButton,
          &On_MusicToggle, &On_SoundToggle})
        list->Clear();
}

}  // namespace Assets::KelvoSDK::Scripts
