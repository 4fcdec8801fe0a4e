/*
 * Computes how many screen pixels one canvas unit covers, and from that the canvas size in its own
 * units.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {

template class ListedWhileEnabled<Canvas>;

float Canvas::scaleFactor() const {
    const glm::vec2 screen(Input::screenSize());
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // Blending logarithms treats doubling and halving as opposites: width ratio 2 and height ratio
    // 0.5 at match 0.5 give 1, where a plain average gives 1.25.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Rect Canvas::rect() const {
    return {{0.0f, 0.0f}, glm::vec2(Input::screenSize()) / scaleFactor()};
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the object's own canvas does not count.
    for (const Transform* t = gameObject().transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace engine
