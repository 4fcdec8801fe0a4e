/*
 * Turns a trigger contact into a kill: the tag selects the side, and the member's own crowd
 * removes it. Objects without a CrowdMember or an owner are ignored.
 */
#include "GAME/Scripts/Obstacles/AttackCrowdMember.h"

#include <engine/core/GameObject.h>

#include "GAME/Scripts/Crowd/CrowdMember.h"
#include "Global/Crowd/CrowdManager.h"

namespace GAME::Scripts::Obstacles {

void AttackCrowdMember::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(PlayerTypeName(toAttack))) return;
    auto* member = other.gameObject().GetComponent<CrowdMember>();
    if (member && member->owner) member->owner->Kill(*member);
}

}  // namespace GAME::Scripts::Obstacles
