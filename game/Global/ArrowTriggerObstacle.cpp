/*
 * Drops copies of one arrow on a list of points when the obstacle is triggered. ExecuteArrow makes
 * the copies and starts a FallRoutine for each, which lowers its copy to kLandingY and then
 * destroys it.
 */
#include "Global/ArrowTriggerObstacle.h"

#include <algorithm>

#include <engine/core/Time.h>
#include <engine/core/World.h>

void ArrowTriggerObstacle::TriggerObstacle() {
    ExecuteArrow();
}

void ArrowTriggerObstacle::ExecuteArrow() {
    if (!arrow) return;
    for (std::size_t i = 0; i < arrowPointList.size(); ++i) {
        if (!arrowPointList[i]) continue;
        engine::GameObject& copy = engine::Instantiate(*arrow, arrowPointList[i].Get());
        copy.transform().SetLocalPosition(glm::vec3(0.0f));
        // Later points fall more slowly: with animDuration 1 the first three take 0.5, 1 and 1.5
        // seconds. An empty point still uses up its index.
        StartRoutine(FallRoutine(engine::Ref<engine::GameObject>(&copy),
                                 static_cast<float>(i + 1) * 0.5f * animDuration));
    }
}

engine::Routine ArrowTriggerObstacle::FallRoutine(engine::Ref<engine::GameObject> copy, float seconds) {
    const float fromY = copy->transform().position().y;
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // The copy may have been destroyed during the wait.
        if (!copy) co_return;
        glm::vec3 position = copy->transform().position();
        position.y = fromY + (kLandingY - fromY) * std::min(elapsed / seconds, 1.0f);
        copy->transform().SetPosition(position);
    }
    if (copy) engine::Destroy(*copy);
}
