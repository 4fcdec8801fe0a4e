/*
 * Checks the speed settings and moves the listed roots by one shared step per frame, which keeps
 * their spacing.
 */
#include "Global/Scene/MoveZ.h"

#include <cmath>
#include <string>

#include <engine/core/Time.h>

#include "KelvoStandardUtils/Scripts/Core/FloatText.h"

using KelvoStandardUtils::Scripts::Core::FloatText;

std::string MoveZ::CheckFields() const {
    // Written as a negated in-range test so that NaN, which fails every comparison, is reported
    // too.
    if (!(std::abs(_velocityZ) <= 100.0f))
        return "_velocityZ: " + FloatText(_velocityZ) + " is outside -100 to 100 units a second";
    if (!(_multiplier >= 0.0f && _multiplier <= 100.0f))
        return "_multiplier: " + FloatText(_multiplier) + " is outside 0 to 100";
    return "";
}

void MoveZ::LateUpdate() {
    if (!isMove) return;
    // At speed -7.5, multiplier 1 and a frame of 0.02 s, the step is -0.15 along z.
    const glm::vec3 step = glm::vec3(0.0f, 0.0f, 1.0f) * (TrueSpeed() * engine::Time::deltaTime());
    for (const engine::Ref<engine::Transform>& root : moveList)
        if (root) root->SetPosition(root->position() + step);
}
