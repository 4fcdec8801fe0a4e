/*
 * Gives a graphic's final colour, its own times the tint in each channel, and finds its rectangle
 * through its game object.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "ui/UIPlacement.h"

namespace engine {

Color Graphic::drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Rect Graphic::ScreenRect() const {
    return PlacementOf(gameObject()).Screen();
}

}  // namespace engine
