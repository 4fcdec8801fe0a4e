#pragma once

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/core/Transform.h>

#include "GAME/Scripts/Obstacles/BaseTriggerObstacle.h"

// ArrowTriggerObstacle: drawing its letter drops a volley of arrows, one from each point. The
// arrow at point i falls to world y = −2 over (i + 1) × 0.5 × animDuration seconds and is then
// destroyed, so later points fall more slowly and land later. What an arrow hits on its way is up
// to the arrow template.
class ArrowTriggerObstacle
    : public engine::Script<ArrowTriggerObstacle, GAME::Scripts::Obstacles::BaseTriggerObstacle> {
public:
    template <class V>
    void Fields(V& v) {
        ObstacleFields(v);
        v("arrowPointList", arrowPointList);
        v("arrow", arrow);
        v("animDuration", animDuration);
    }

    static constexpr float kLandingY = -2.0f;

    void TriggerObstacle() override;  // ExecuteArrow()
    void ExecuteArrow();

    std::vector<engine::Ref<engine::Transform>> arrowPointList;  // where arrows appear
    engine::Ref<engine::GameObject> arrow;                       // template of one arrow
    float animDuration = 1.0f;                                   // seconds, the volley's time base
};
