#include "GAME/Scripts/Obstacles/AttackCrowdMember.h"

#include <engine/core/GameObject.h>

#include "GAME/Scripts/CrowdMember.h"
#include "Global/CrowdManager.h"

namespace GAME::Scripts::Obstacles {

void AttackCrowdMember::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(PlayerTypeName(toAttack))) return;
    auto* member = other.gameObject().GetComponent<CrowdMember>();
    if (member && member->owner) member->owner->Kill(*member);
}

}  // namespace GAME::Scripts::Obstacles
