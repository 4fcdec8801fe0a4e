/*
 * Computes where a UI object lies on screen by composing placements from the root canvas, or the
 * screen, down to the object.
 */
#include "ui/UIPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect UIPlacement::Screen() const {
    const glm::vec2 a = ToScreen(local.min);
    const glm::vec2 b = ToScreen(local.max);
    return {glm::min(a, b), glm::max(a, b)};  // a negative scale mirrors the element
}

UIPlacement ScreenPlacement() {
    UIPlacement p;
    p.local = {{0.0f, 0.0f}, glm::vec2(Input::screenSize())};
    return p;
}

// The origin stays zero, so canvas units reach pixels by the scale factor alone.
UIPlacement CanvasPlacement(const Canvas& canvas) {
    UIPlacement p;
    p.local = canvas.rect();
    p.scale = glm::vec2(canvas.scaleFactor());
    return p;
}

// With a parent from 0 to 100, both anchors 0.5, sizeDelta 20, pivot 0.5 and anchoredPosition 10,
// the pivot lands at 60 and the local rectangle is -10 to 10. Anchors 0 and 1 with sizeDelta -20
// give a size of 80.
UIPlacement ChildPlacement(const UIPlacement& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    const glm::vec2 span = parent.local.size();
    const glm::vec2 anchorMin = parent.local.min + rt->anchorMin * span;
    const glm::vec2 anchorMax = parent.local.min + rt->anchorMax * span;
    const glm::vec2 size = anchorMax - anchorMin + rt->sizeDelta;
    const glm::vec2 pivotAt = anchorMin + (anchorMax - anchorMin) * rt->pivot + rt->anchoredPosition;
    const glm::vec3 scale = child.transform().localScale();
    UIPlacement p;
    // Local zero is the pivot, so scaling leaves the pivot in place.
    p.local = {-size * rt->pivot, size * (1.0f - rt->pivot)};
    p.origin = parent.ToScreen(pivotAt);
    p.scale = parent.scale * glm::vec2(scale.x, scale.y);
    return p;
}

UIPlacement PlacementOf(const GameObject& object) {
    // A root canvas ends the recursion, so whatever lies above it has no effect.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return CanvasPlacement(*canvas);
    const Transform* parent = object.transform().parent();
    return ChildPlacement(parent ? PlacementOf(parent->gameObject()) : ScreenPlacement(), object);
}

}  // namespace engine
