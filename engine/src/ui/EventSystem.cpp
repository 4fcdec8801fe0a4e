/*
 * Turns left mouse button events into button clicks. A press finds the button under the pointer
 * and remembers it in pressed_; the release clicks it if the pointer is over the same button
 * again. Button's own pressed_ flag is kept in step, for its tint.
 */
#include "engine/ui/EventSystem.h"

#include <memory>
#include "engine/core/World.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenUI.h"

namespace engine {

EventSystem& EventSystem::Install(World& world) {
    RegisterUIComponents();
    if (EventSystem* installed = world.GetSystem<EventSystem>()) return *installed;
    auto system = std::make_shared<EventSystem>();
    world.AddSystem(system);
    return *system;
}

std::vector<UIRaycastHit> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    const std::vector<ScreenElement> elements = CollectScreenUI();
    std::vector<UIRaycastHit> hits;
    // Walks backwards so the element collected last becomes the first hit, the one ButtonAt uses.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->rect.Contains(screenPoint)) continue;
        GameObject& object = it->graphic->gameObject();
        hits.push_back({Ref<GameObject>(object), Ref<Graphic>(it->graphic), object.layer()});
    }
    return hits;
}

Button* EventSystem::ButtonAt(glm::vec2 screenPoint) {
    const std::vector<UIRaycastHit> hits = RaycastAll(screenPoint);
    if (hits.empty()) return nullptr;
    // Only the front hit counts, so a graphic without a button blocks those behind it. Climbing
    // the parents lets a label inside a button act for it.
    for (const Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
        if (Button* button = t->gameObject().GetComponent<Button>()) return button;
    return nullptr;
}

void EventSystem::AfterUpdate() {
    const glm::vec2 pointer = Input::mousePosition();
    // Press comes before release, so both within one frame still make a click.
    if (Input::GetMouseButtonDown(0)) Press(pointer);
    if (Input::GetMouseButtonUp(0)) Release(pointer);
}

void EventSystem::Press(glm::vec2 screenPoint) {
    if (Button* previous = pressed_.Get()) previous->pressed_ = false;
    pressed_.Reset();
    Button* button = ButtonAt(screenPoint);
    if (!button || !button->IsClickable()) return;
    pressed_ = button;
    button->pressed_ = true;
}

void EventSystem::Release(glm::vec2 screenPoint) {
    Button* button = pressed_.Get();
    pressed_.Reset();
    if (!button) return;
    button->pressed_ = false;
    // The press is already cleared when the callbacks run. Click checks IsClickable again, so a
    // button disabled since the press does nothing.
    if (ButtonAt(screenPoint) == button) button->Click();
}

}  // namespace engine
