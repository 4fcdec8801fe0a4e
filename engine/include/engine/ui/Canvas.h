#pragma once

#include <glm/glm.hpp>

#include "engine/core/ListedWhileEnabled.h"
#include "engine/core/Script.h"
#include "engine/render/Rect.h"

// Canvas: the root of a screen-UI tree, drawn over everything the cameras drew (a screen overlay).
// The Images and Texts below it (Graphic.h) are drawn in hierarchy order — parents before
// children, siblings in order — so later ones are on top; canvases draw by sortingOrder, lower
// first, equal orders in creation order. The canvas's own rectangle is the whole screen
// (Input::screenSize), whatever its RectTransform says. A canvas below another canvas is laid out
// and drawn as an ordinary element of the outer one.
//
// Scaling: with a referenceResolution the canvas measures in units of that design size, so the
// same layout fits any window: one unit is scaleFactor() pixels, blended between the width ratio
// (matchWidthOrHeight 0) and the height ratio (1) in log space. Without one, a unit is a pixel.
//
// The enabled canvases are kept on a list (ListedWhileEnabled.h): drawing and hit-testing the
// screen UI every frame never searches a scene full of crowd members for them.
namespace engine {

class Canvas final : public Script<Canvas, ListedWhileEnabled<Canvas>> {
public:
    Canvas() = default;
    template <class V>
    void Fields(V& v) {
        v("sortingOrder", sortingOrder);
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }

    // Editor-set fields
    int sortingOrder = 0;                 // higher canvases draw on top and are hit first
    glm::vec2 referenceResolution{0.0f};  // design size in units; (0, 0): one unit is one pixel
    float matchWidthOrHeight = 0.0f;      // 0 fits the width, 1 the height (clamped to 0..1)

    float scaleFactor() const;  // screen pixels per canvas unit
    Rect rect() const;          // the screen in canvas units: (0, 0) to screenSize / scaleFactor
    bool isRootCanvas() const;  // no Canvas above it in the hierarchy
};

}  // namespace engine
