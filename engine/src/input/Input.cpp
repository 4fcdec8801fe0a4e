/*
 * Holds one pointer's state in a function-local static, written through SetPointer or SetTap and
 * read by the button, touch and position queries. Button 0 is the sole one that can report true,
 * and a touch is the same pointer held down.
 */
#include "engine/input/Input.h"

namespace engine {
namespace {

struct Pointer {
    bool held = false;
    bool pressed = false;
    bool released = false;
    glm::vec2 position{0.0f};
    glm::ivec2 screen{540, 960};  // the portrait window's default size
};

Pointer& pointer() {
    static Pointer p;
    return p;
}

}  // namespace

bool Input::GetMouseButton(int button) {
    return button == 0 && pointer().held;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && pointer().pressed;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && pointer().released;
}
glm::vec2 Input::mousePosition() {
    return pointer().position;
}
int Input::touchCount() {
    return pointer().held ? 1 : 0;
}
glm::ivec2 Input::screenSize() {
    return pointer().screen;
}
void Input::SetScreenSize(glm::ivec2 size) {
    pointer().screen = size;
}

void Input::SetPointer(bool down, glm::vec2 position) {
    Pointer& p = pointer();
    // Both edges compare with the previous call's held, so held is overwritten after them: down
    // values true, true, false give pressed, then neither, then released.
    p.pressed = down && !p.held;
    p.released = !down && p.held;
    p.held = down;
    p.position = position;
}

void Input::SetTap(glm::vec2 position) {
    Pointer& p = pointer();
    p.pressed = true;
    p.released = true;
    // Left false so that a following SetPointer(false) reports no second release.
    p.held = false;
    p.position = position;
}

void Input::Reset() {
    const glm::ivec2 screen = pointer().screen;
    pointer() = Pointer{};
    pointer().screen = screen;
}

}  // namespace engine
