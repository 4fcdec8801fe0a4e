#pragma once

#include <cstdint>

// InputSource: what the frame loop asks for input once a frame (step 4). The platform's window
// feeds the pointer from the mouse and touch; a recorded input file feeds it from its lines.
namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Sample(std::uint64_t frame) = 0;  // update Input's pointer state for this frame
};

}  // namespace engine
