#pragma once

#include <engine/core/Script.h>

namespace glyph {

// PressToPlay: in the main menu, a press of the pointer anywhere presses the play button. It lets
// the Game scene be played in a window before it has screens of its own; it listens only while the
// main-menu state runs, so a press during the run is left to the run.
class PressToPlay : public engine::Script<PressToPlay> {
public:
    void OnEnable() override;
    void OnDisable() override;
    void MainMenu_OnExecuted();
};

}  // namespace glyph
