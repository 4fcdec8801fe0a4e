#pragma once

#include <engine/core/Script.h>
#include <engine/physics/Collider.h>

#include "Global/Crowd/PlayerType.h"

// AttackCrowdMember: removes the members of one side that touch its trigger — an arrow's tip, an
// obstacle's blade. It does not look at whether the crowd is empty afterwards; the run controller
// notices that.
namespace GAME::Scripts::Obstacles {

class AttackCrowdMember : public engine::Script<AttackCrowdMember> {
public:
    template <class V>
    void Fields(V& v) {
        v("toAttack", toAttack);
    }

    void OnTriggerEnter(engine::Collider& other) override;

    PlayerType toAttack = PlayerType::Enemy;  // the side it removes
};

}  // namespace GAME::Scripts::Obstacles
