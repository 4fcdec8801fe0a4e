#include "Global/Feedback/CrowdCountText.h"

#include <string>

#include <engine/anim/Tweens.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

void CrowdCountText::LateUpdate() {
    if (!owner) return;
    const int count = owner->Count();
    if (count == lastCount) return;
    if (text) {
        text->text = std::to_string(count);
        if (engine::Transform* parent = text->transform().parent())
            parent->gameObject().SetActive(count != 0);
    }
    lastCount = count;
    UpdatePosition();
}

void CrowdCountText::UpdatePosition() {
    const float count = owner ? static_cast<float>(owner->Count()) : 0.0f;
    engine::TweenOptions options;
    options.delay = owner ? owner->PullDelay() : 0.0f;
    engine::Tweens::Move(transform(), defaultPos + glm::vec3(0.0f, 1.0f, 0.0f) * count * 0.01f, 1.0f,
                         engine::TweenSpace::Local, options);
}
