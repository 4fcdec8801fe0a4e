#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

// Graphic: what Image and Text share — a coloured rectangle of a canvas (Canvas.h) that the
// window draws and the pointer can hit. It is drawn while it is enabled, its object is active in
// the hierarchy and a canvas is above it; its rectangle is that of its object's RectTransform.
// raycastTarget decides whether EventSystem ray casts see it (a hidden, fully transparent image
// still catches the pointer unless raycastTarget is off).
namespace engine {

class Graphic : public Behaviour {
public:
    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

    // Editor-set fields
    Color color = Color::White();
    bool raycastTarget = true;

    // The look a Button gives its target graphic (pressed, disabled); white when no button sets
    // it. Run-time state, not saved.
    Color tint = Color::White();
    Color drawColor() const;  // color x tint, channel by channel

    // The RectTransform of its object, or nullptr when it has none (it then fills its parent).
    RectTransform* rectTransform() const;
    Rect ScreenRect() const;  // where it is drawn and hit, screen pixels

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace engine
