#pragma once

#include <span>
#include <string_view>

#include <engine/core/Script.h>

#include "Global/Shell/LumoEventManager.h"
#include "KelvoSDK/Scripts/Managers/LumoInputManager.h"

namespace Assets::KelvoSDK::Scripts {

// UIInputManager: one operation per button of the screens. Each writes its text in the Input
// category and raises its list. The lists are static: they belong to the program, not to one
// component, so subscribers reach them without a reference to the scene's input manager.
//
// The operations are registered by name (Invokable), which is how buttons in data files, the
// replay files and delayed calls reach them: "PlayButton", "PauseButton", ...
class UIInputManager : public engine::Script<UIInputManager, LumoInputManager> {
public:
    UIInputManager();

    void PlayButton();
    void PauseButton();
    void ResumeButton();
    void HomeButton();
    void RetryButton();
    void NextLevelButton();
    void PreLevelButton();
    void ResetLevelButton();
    void RestartLevelButton();
    void MusicToggle();
    void SoundToggle();

    inline static LumoEventManager::GameInputHandler On_PlayButton;
    inline static LumoEventManager::GameInputHandler On_PauseButton;
    inline static LumoEventManager::GameInputHandler On_ResumeButton;
    inline static LumoEventManager::GameInputHandler On_HomeButton;
    inline static LumoEventManager::GameInputHandler On_RetryButton;
    inline static LumoEventManager::GameInputHandler On_NextLevelButton;
    inline static LumoEventManager::GameInputHandler On_PreLevelButton;
    inline static LumoEventManager::GameInputHandler On_ResetLevelButton;
    inline static LumoEventManager::GameInputHandler On_RestartLevelButton;
    inline static LumoEventManager::GameInputHandler On_MusicToggle;
    inline static LumoEventManager::GameInputHandler On_SoundToggle;

    // The buttons' names in the order above, as Invokable registers them: what a replay file's
    // "button NAME" lines may name.
    static std::span<const std::string_view> ButtonNames();

    // Empties every list: for a program that starts another World (each test does).
    static void ClearAllLists();
};

}  // namespace Assets::KelvoSDK::Scripts
