#pragma once

#include <vector>

#include <engine/core/Ref.h>
#include <engine/core/Transform.h>

#include "KelvoStandardUtils/Scripts/Core/Singleton.h"

// MoveZ: scrolls the level toward the player's crowd, which itself stays near the origin. After
// every frame's steps, while isMove is on, each root in moveList moves along world z by
// TrueSpeed x the scaled frame time, so a paused game stands still. A gate's world z is
// therefore its distance ahead of the crowd.
class MoveZ : public KelvoStandardUtils::Scripts::Core::Singleton<MoveZ> {
public:
    template <class V>
    void Fields(V& v) {
        v("isMove", isMove);
        v("_velocityZ", _velocityZ);
        v("moveList", moveList);
        v("_multiplier", _multiplier);
    }

    std::string CheckFields() const override;
    void LateUpdate() override;

    void SetMultiplier(float multiplier) { _multiplier = multiplier; }
    void RestoreMultiplierDefault() { _multiplier = 1.0f; }

    float TrueSpeed() const { return _velocityZ * _multiplier; }
    float VelocityZ() const { return _velocityZ; }
    float Multiplier() const { return _multiplier; }

    bool isMove = true;
    std::vector<engine::Ref<engine::Transform>> moveList;  // roots moved in world space

private:
    float _velocityZ = -7.5f;  // units per second; negative comes toward the player
    float _multiplier = 1.0f;
};
