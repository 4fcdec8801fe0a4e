#pragma once

#include <string>

#include <engine/core/Script.h>

// ButtonSound: plays a named sound of the audio manager when its button is clicked. The scene wires
// it as one more onClick call ({"target": "...", "method": "Play"}), so every button of the screens
// clicks through LumoAudioManager::PlayAudio and follows the sound switch.
namespace glyph {

class ButtonSound : public engine::Script<ButtonSound> {
public:
    ButtonSound();

    template <class V>
    void Fields(V& v) {
        v("clipName", clipName);
    }

    void Play();

    std::string clipName = "Click";
};

}  // namespace glyph
