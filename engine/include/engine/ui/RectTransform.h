#pragma once

#include <glm/glm.hpp>

#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/render/Rect.h"

// RectTransform: where a screen-UI element sits inside its parent's rectangle. The anchors are
// two points of the parent's rectangle (fractions of it, 0..1); the element's rectangle spans
// them plus sizeDelta, and its pivot (a fraction of its own rectangle) sits at the anchors'
// reference point plus anchoredPosition. With both anchors at one point, sizeDelta is simply the
// size; with anchors (0,0)-(1,1) and sizeDelta 0 it fills the parent.
//
// The hierarchy is the object's own (gameObject().transform()): the parent rectangle is that of the
// parent object's RectTransform, or the canvas's (the screen, Canvas.h) at the top. The object's
// localScale scales the element and its children about the pivot; rotation is not applied to
// screen UI. Units are canvas units: screen pixels unless the canvas scales (Canvas.h).
namespace engine {

class RectTransform : public Script<RectTransform, Transform> {
public:
    RectTransform() = default;
    template <class V>
    void Fields(V& v) {
        Transform::VisitFields(v);
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }

    // Editor-set placement
    glm::vec2 anchorMin{0.5f};            // lower-left anchor, fraction of the parent rectangle
    glm::vec2 anchorMax{0.5f};            // upper-right anchor
    glm::vec2 pivot{0.5f};                // fraction of its own rectangle
    glm::vec2 anchoredPosition{0.0f};     // pivot offset from the anchors' reference point
    glm::vec2 sizeDelta{100.0f, 100.0f};  // size minus the anchors' span

    // Results, computed from the hierarchy on every call
    Rect rect() const;              // its rectangle in its own units, the pivot at (0, 0)
    Rect ScreenRect() const;        // its rectangle on screen, pixels, origin bottom-left
    glm::vec2 ScreenScale() const;  // screen pixels per unit of its own (canvas scale times localScales)
};

}  // namespace engine
