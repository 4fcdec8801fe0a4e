#pragma once

#include <glm/glm.hpp>

// Input: the pointer as the game reads it during a frame — the mouse's first button or the first
// touch, whichever the platform gives. Positions are screen pixels, origin bottom-left. The state
// is set once a frame (frame step 4) by the World's InputSource and stays the same for the
// whole frame.
namespace engine {

class Input {
public:
    static bool GetMouseButton(int button);      // held this frame (button 0 only)
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released this frame
    static glm::vec2 mousePosition();
    static int touchCount();  // 1 while the pointer is down, else 0

    // The screen the positions refer to (the window, or the headless default).
    static glm::ivec2 screenSize();
    static void SetScreenSize(glm::ivec2 size);

    // For input sources: the state of this frame. `down` is the button/touch state now; the
    // press and release flags are derived from the previous frame's state.
    static void SetPointer(bool down, glm::vec2 position);
    // Both a press and a release inside one frame (a quick tap): down and up flags both set.
    static void SetTap(glm::vec2 position);
    static void Reset();
};

}  // namespace engine
