#pragma once

#include <glm/glm.hpp>

#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "Global/Crowd/PlayerType.h"
#include "KelvoStandardUtils/Scripts/Core/UnitAnimController.h"

class MoveZ;

// CrowdMemberAnimController: decides every frame whether a member runs or idles. A player member
// runs while the level scrolls (it is the ground that moves, not the member); an enemy member runs
// while it moves in its crowd's space. Each member is mirrored on a coin toss and plays at its own
// pace, 0.85 to 1 times speed, so a crowd does not march in step.
class CrowdMemberAnimController
    : public engine::Script<CrowdMemberAnimController,
                            KelvoStandardUtils::Scripts::Core::UnitAnimController> {
public:
    template <class V>
    void Fields(V& v) {
        UnitAnimController::Fields(v);
        v("playerType", playerType);
    }

    // The first enable draws the mirror and the pace: a side's driver that sits disabled until its
    // side is first shown draws then, as a model that wakes with its side would. Every enable
    // empties curentAnimState, so a reused member sends its trigger again.
    void OnEnable() override;
    void Update() override;

    void RandomMirror();
    void RandomSpeed();
    bool IsLocalMoving() const;

    PlayerType playerType = PlayerType::Player;
    glm::vec3 lastLocalPos{0.0f};  // local position at the end of the previous frame

private:
    bool paced_ = false;       // the mirror and the pace are drawn
    engine::Ref<MoveZ> move_;  // MoveZ::Instance() as last asked
};
