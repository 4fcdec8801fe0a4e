#pragma once

#include <string>

#include <engine/core/Script.h>

// OutcomeSounds: the level's outcome as sound — wonClip when the level manager announces a
// completed level, failedClip when it announces a failed one — played by name through the audio
// manager. A lost level also buzzes the phone where it can (GameSounds::Buzz). It listens while it
// is enabled.
namespace glyph {

class OutcomeSounds : public engine::Script<OutcomeSounds> {
public:
    OutcomeSounds() = default;

    template <class V>
    void Fields(V& v) {
        v("wonClip", wonClip);
        v("failedClip", failedClip);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnLevelCompleted();
    void OnLevelFailed();

    std::string wonClip = "LevelWon";
    std::string failedClip = "LevelFailed";
};

}  // namespace glyph
