#pragma once

#include <cstdint>
#include <deque>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"

// PointerInput: the window's pointer (mouse button 0 or the first finger) as the engine's input
// source. The window reports presses, releases and moves as they arrive; once a frame (frame
// step 4) Sample hands the engine one state. A press and release that both arrive between two
// frames become a tap (both flags in one frame); any other change that would be lost waits for
// the next frame, so no press or release is ever dropped. A release (and a tap) is reported where
// it happened, since buttons check that place; otherwise the position is the pointer's latest.
// Positions are screen pixels, origin bottom-left.
namespace engine {

class PointerInput final : public InputSource {
public:
    void Press(glm::vec2 position);
    void Release(glm::vec2 position);
    void Move(glm::vec2 position);

    void Sample(std::uint64_t frame) override;

private:
    struct Change {
        bool down;
        glm::vec2 position;
    };

    std::deque<Change> pending_;  // presses and releases not yet handed to the engine
    bool down_ = false;           // as the engine last saw it
    bool downAfterPending_ = false;
    glm::vec2 latest_{0.0f};  // the newest position of any event
};

}  // namespace engine
