/*
 * Shows a change as a number in the world: a copy of the template is made, its text is set, and
 * two tweens start together on that text. The fade ends first, and the end of the rise removes the
 * copy.
 */
#include "Global/Feedback/PopupCrowdCount.h"

#include <string>

#include <engine/anim/Tweens.h>
#include <engine/core/Console.h>
#include <engine/core/World.h>
#include <engine/text/TextMesh.h>

void PopupCrowdCount::SpawnPopupText(int increment) {
    if (!popup) {
        engine::Console::LogError(gameObject().Path() + " > PopupCrowdCount.popup: not set; no popup shown");
        return;
    }
    engine::GameObject& copy =
        engine::Instantiate(*popup, glm::vec3(0.0f, 5.0f, 0.0f), popup->transform().rotation());
    engine::TextMesh* text = copy.GetComponentInChildren<engine::TextMesh>();
    if (!text) {
        engine::Console::LogError(gameObject().Path() + " > PopupCrowdCount.popup: \"" + popup->name() +
                                  "\" carries no text; no popup shown");
        engine::Destroy(copy);
        return;
    }
    // std::to_string writes the minus itself, so just a positive number needs its sign added; 0
    // shows as "0".
    text->text = increment > 0 ? "+" + std::to_string(increment) : std::to_string(increment);
    engine::Tweens::Fade(*text, 0.0f, Duration * 0.66f);
    engine::TweenOptions rise;
    rise.ease = engine::Ease::OutQuad;
    const engine::Ref<engine::GameObject> popupCopy(copy);
    rise.onComplete = [popupCopy] {
        // The copy may be gone before the rise ends, hence the test.
        if (popupCopy) engine::Destroy(*popupCopy);
    };
    engine::Tweens::Move(text->transform(), glm::vec3(0.0f, 15.0f, 0.0f), Duration, engine::TweenSpace::World,
                         rise);
}
