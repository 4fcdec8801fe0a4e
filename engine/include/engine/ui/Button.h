#pragma once

#include "engine/core/Color.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/ui/Graphic.h"

// Button: a screen-UI element the player taps. It is clicked when the pointer goes down and comes
// up again over it (EventSystem.h): a ray cast's topmost hit belongs to the button when the hit
// graphic is on the button's object or below it, with no nearer button in between. A click
// invokes onClick — the calls set in data files first ({"target": path, "method": name}), then the
// listeners added at run time — once, in frame step 7 of the release frame. A button that is not
// interactable, disabled or inactive is not clicked.
//
// Its look: while pressed, or when not interactable, it tints its targetGraphic (the Graphic on its
// own object unless set) with pressedColor or disabledColor, from its LateUpdate.
namespace engine {

class Button : public Script<Button> {
public:
    Button() = default;
    template <class V>
    void Fields(V& v) {
        v("interactable", interactable);
        v("onClick", onClick);
        v("targetGraphic", targetGraphic);
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
    }

    // Editor-set fields
    bool interactable = true;
    ListenerList<> onClick;
    Ref<Graphic> targetGraphic;  // empty: the Graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // True while the pointer that went down on it is still down (set by the EventSystem).
    bool isPressed() const { return pressed_; }
    // Whether a press or release now would count: interactable, enabled, active.
    bool IsClickable() const;
    // Invokes onClick now, as a tap on it would; false (nothing invoked) when it is not clickable.
    bool Click();

    void LateUpdate() override;  // applies the tint
    void OnDisable() override;   // a press in progress is forgotten

private:
    friend class EventSystem;
    bool pressed_ = false;
};

}  // namespace engine
