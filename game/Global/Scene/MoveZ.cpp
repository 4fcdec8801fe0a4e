#include "Global/Scene/MoveZ.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <engine/core/Time.h>

namespace {

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

std::string MoveZ::CheckFields() const {
    if (!(std::abs(_velocityZ) <= 100.0f))
        return "_velocityZ: " + Number(_velocityZ) + " is outside -100 to 100 units a second";
    if (!(_multiplier >= 0.0f && _multiplier <= 100.0f))
        return "_multiplier: " + Number(_multiplier) + " is outside 0 to 100";
    return "";
}

void MoveZ::LateUpdate() {
    if (!isMove) return;
    const glm::vec3 step = glm::vec3(0.0f, 0.0f, 1.0f) * (TrueSpeed() * engine::Time::deltaTime());
    for (const engine::Ref<engine::Transform>& root : moveList)
        if (root) root->SetPosition(root->position() + step);
}
