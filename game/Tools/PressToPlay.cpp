/*
 * Hooks the main-menu state's executed event while enabled and, when that event finds the pointer
 * pressed, calls the same PlayButton as the screen's button.
 */
#include "Tools/PressToPlay.h"

#include <engine/core/World.h>
#include <engine/input/Input.h>

#include "KelvoSDK/Scripts/MainMenuState.h"
#include "KelvoSDK/Scripts/UIInputManager.h"

namespace glyph {

using Assets::KelvoSDK::Scripts::MainMenuState;
using Assets::KelvoSDK::Scripts::UIInputManager;

void PressToPlay::OnEnable() {
    // Subscribes just once, here: if the state does not exist yet, presses are not heard until the
    // next enable.
    if (MainMenuState* menu = MainMenuState::Instance)
        menu->MainMenu_OnExecuted.Add(this, &PressToPlay::MainMenu_OnExecuted);
}

void PressToPlay::OnDisable() {
    if (MainMenuState* menu = MainMenuState::Instance)
        menu->MainMenu_OnExecuted.Remove(this, &PressToPlay::MainMenu_OnExecuted);
}

void PressToPlay::MainMenu_OnExecuted() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // Looked up at the press, so nothing is held between presses; without a manager the press is
    // ignored.
    if (UIInputManager* buttons = engine::Find<UIInputManager>()) buttons->PlayButton();
}

}  // namespace glyph
