/*
 * Answers each query by working the object's placement out afresh up its hierarchy; nothing is
 * cached here.
 */
#include "engine/ui/RectTransform.h"

#include "ui/UIPlacement.h"

namespace engine {

Rect RectTransform::rect() const {
    return PlacementOf(gameObject()).local;
}
Rect RectTransform::ScreenRect() const {
    return PlacementOf(gameObject()).Screen();
}
glm::vec2 RectTransform::ScreenScale() const {
    return PlacementOf(gameObject()).scale;
}

}  // namespace engine
