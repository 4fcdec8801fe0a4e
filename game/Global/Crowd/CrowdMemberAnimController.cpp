/*
 * Picks the run or idle animation for a crowd member in Update. The side decides the evidence: a
 * player member follows MoveZ's isMove flag, while an enemy member compares its local position
 * with the one saved at the end of the previous Update.
 */
#include "Global/Crowd/CrowdMemberAnimController.h"

#include <stdexcept>
#include <string>

#include <engine/core/Random.h>
#include <engine/core/Transform.h>

#include "Global/Scene/MoveZ.h"
#include "KelvoStandardUtils/Scripts/Core/Utils.h"

void CrowdMemberAnimController::OnEnable() {
    // Pooled members are enabled again and again; the flag keeps the mirror and pace from the
    // first time.
    if (!paced_) {
        RandomMirror();
        RandomSpeed();
        paced_ = true;
    }
    curentAnimState.clear();
}

void CrowdMemberAnimController::RandomMirror() {
    SetMirror(KelvoStandardUtils::Scripts::Core::Utils::RandomBool());
}

void CrowdMemberAnimController::RandomSpeed() {
    SetSpeed(engine::Random::Range(0.85f, 1.0f));
}

bool CrowdMemberAnimController::IsLocalMoving() const {
    // Any difference counts as moving, as there is no tolerance.
    return glm::distance(transform().localPosition(), lastLocalPos) > 0.0f;
}

void CrowdMemberAnimController::Update() {
    bool moving = false;
    switch (playerType) {
        case PlayerType::Player: {
            // The scroller a thousand members ask about every frame: kept while it lives, as the
            // singleton keeps it, without taking the singleton's lock each time.
            if (!move_) move_ = MoveZ::Instance();
            const MoveZ* move = move_.Get();
            // Without a scroller in the scene, player members idle.
            moving = move && move->isMove;
            break;
        }
        case PlayerType::Enemy:
            moving = IsLocalMoving();
            break;
        default:
            throw std::out_of_range(
                "CrowdMemberAnimController.playerType: " + std::to_string(static_cast<int>(playerType)) +
                " is neither Player nor Enemy");
    }
    if (moving)
        Run();
    else
        Idle();
    // Saved last, since IsLocalMoving needs the previous frame's value.
    lastLocalPos = transform().localPosition();
}
