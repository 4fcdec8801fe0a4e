#include "engine/input/PointerInput.h"

#include "engine/input/Input.h"

namespace engine {

void PointerInput::Press(glm::vec2 position) {
    latest_ = position;
    if (downAfterPending_) return;
    pending_.push_back({true, position});
    downAfterPending_ = true;
}

void PointerInput::Release(glm::vec2 position) {
    latest_ = position;
    if (!downAfterPending_) return;
    pending_.push_back({false, position});
    downAfterPending_ = false;
}

void PointerInput::Move(glm::vec2 position) {
    latest_ = position;
}

void PointerInput::Sample(std::uint64_t) {
    if (pending_.empty()) {
        engine::Input::SetPointer(down_, latest_);
        return;
    }
    const Change change = pending_.front();
    pending_.pop_front();
    if (change.down && !pending_.empty()) {  // pressed and released since the last frame: a tap
        const Change release = pending_.front();
        pending_.pop_front();
        down_ = false;
        engine::Input::SetTap(release.position);
        return;
    }
    down_ = change.down;
    // A release counts where it happened (buttons check it); a press follows the pointer on.
    const bool followPointer = change.down && pending_.empty();
    engine::Input::SetPointer(down_, followPointer ? latest_ : change.position);
}

}  // namespace engine
