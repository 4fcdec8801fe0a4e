#pragma once

#include <engine/anim/Animator.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "GAME/Scripts/Obstacles/BaseTriggerObstacle.h"

// AnimationTriggerObstacle: drawing its letter sets the animator's "isTrigger", which plays what
// the obstacle does (a swinging blade, a closing wall: the animation decides).
namespace GAME::Scripts::Obstacles {

class AnimationTriggerObstacle : public engine::Script<AnimationTriggerObstacle, BaseTriggerObstacle> {
public:
    template <class V>
    void Fields(V& v) {
        ObstacleFields(v);
        v("_animator", _animator);
    }

    void TriggerObstacle() override;

    engine::Ref<engine::Animator> _animator;
};

}  // namespace GAME::Scripts::Obstacles
