#pragma once

#include <string>

#include <engine/core/Script.h>

// LevelNumberLabel: writes the level the player is on into the Text on its object ("LEVEL 3"),
// as players expect to see it on the main menu and over the running level. It follows the level
// manager's current level after every frame's steps, so a next-level or restart shows at once.
namespace glyph {

class LevelNumberLabel : public engine::Script<LevelNumberLabel> {
public:
    LevelNumberLabel() = default;

    template <class V>
    void Fields(V& v) {
        v("prefix", prefix);
    }

    void OnEnable() override;
    void LateUpdate() override;

    std::string prefix = "LEVEL ";

private:
    void Refresh();
    int shown_ = 0;  // the number written last; 0 before the first
};

}  // namespace glyph
