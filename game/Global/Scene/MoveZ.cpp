#include "Global/Scene/MoveZ.h"

#include <engine/core/Time.h>

void MoveZ::LateUpdate() {
    if (!isMove) return;
    const glm::vec3 step = glm::vec3(0.0f, 0.0f, 1.0f) * (TrueSpeed() * engine::Time::deltaTime());
    for (const engine::Ref<engine::Transform>& root : moveList)
        if (root) root->SetPosition(root->position() + step);
}
