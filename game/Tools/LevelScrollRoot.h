#pragma once

#include <engine/core/Script.h>

namespace glyph {

// LevelScrollRoot: puts its object into the scene's MoveZ moveList while it is enabled. The level
// scroller lives in the Game scene, but the track it scrolls comes with each level template, which
// the scene file cannot name; the track's root carries this to join the scroller when its level is
// built and to leave it when the level goes.
class LevelScrollRoot : public engine::Script<LevelScrollRoot> {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace glyph
