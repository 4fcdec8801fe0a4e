/*
 * Passes a correctly drawn letter on to the animator; without one, nothing plays.
 */
#include "GAME/Scripts/Obstacles/AnimationTriggerObstacle.h"

namespace GAME::Scripts::Obstacles {

void AnimationTriggerObstacle::TriggerObstacle() {
    if (_animator) _animator->SetTrigger("isTrigger");
}

}  // namespace GAME::Scripts::Obstacles
