/*
 * Runs a button's click callbacks only while it is interactable and enabled, and shows its state
 * through the tint of a graphic.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Button::IsClickable() const {
    return interactable && isActiveAndEnabled();
}

bool Button::Click() {
    if (!IsClickable()) return false;
    onClick.Invoke();
    return true;
}

void Button::LateUpdate() {
    Graphic* graphic = targetGraphic ? targetGraphic.Get() : gameObject().GetComponent<Graphic>();
    if (!graphic) return;
    graphic->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::OnDisable() {
    // Otherwise a button disabled in mid-press would still look pressed when enabled again.
    pressed_ = false;
}

}  // namespace engine
