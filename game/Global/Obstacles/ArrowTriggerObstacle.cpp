/*
 * Spawns the whole volley in one call and leaves the rest to tweens: each copy starts at its
 * point, falls on its own and is removed by its completion callback.
 */
#include "Global/Obstacles/ArrowTriggerObstacle.h"

#include <algorithm>

#include <engine/anim/Tweens.h>
#include <engine/core/World.h>

#include "Tools/GameSounds.h"

void ArrowTriggerObstacle::TriggerObstacle() {
    ExecuteArrow();
}

void ArrowTriggerObstacle::ExecuteArrow() {
    if (!arrow) return;
    glyph::GameSounds::Play(glyph::GameSounds::kArrow);
    for (std::size_t i = 0; i < arrowPointList.size(); ++i) {
        // An empty point is skipped but still uses up its index: with animDuration 1, index 0
        // lands after 0.5 s and index 2 after 1.5 s, whether or not index 1 is set.
        if (!arrowPointList[i]) continue;
        engine::GameObject& copy = engine::Instantiate(*arrow, arrowPointList[i].Get());
        copy.transform().SetLocalPosition(glm::vec3(0.0f));
        // The copy may be destroyed before its tween ends, so the callback holds a Ref and tests
        // it.
        engine::Ref<engine::GameObject> fallen(&copy);
        engine::Tweens::MoveAxis(copy.transform(), 1, kLandingY,
                                 static_cast<float>(i + 1) * 0.5f * animDuration, engine::TweenSpace::World,
                                 engine::TweenOptions().OnComplete([fallen] {
                                     if (fallen) engine::Destroy(*fallen);
                                 }));
    }
}
