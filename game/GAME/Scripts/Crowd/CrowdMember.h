#pragma once

#include <vector>

#include <glm/glm.hpp>

#include <engine/anim/Animator.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Rigidbody.h>

#include "Global/Crowd/PlayerType.h"

class CrowdManager;

namespace KelvoStandardUtils::Scripts::Core {
class UnitAnimController;
}  // namespace KelvoStandardUtils::Scripts::Core

namespace GAME::Scripts {

// CrowdMember: one runner of a crowd. It shows its side's model, grows in when the pool hands it
// out, glides toward the slot its crowd gives it (destinationPos, in the crowd's local space) and
// dies on touching anything tagged with the other side's name — which is how two crowds trade
// members one for one. Its trigger collider comes on 0.5 s after each enable; nothing switches it
// off again, so a reused member has it on from the start. Each side's members stand on their own
// layer, which the physics settings (settings/Physics.json) keep from touching itself: a member
// touches the other side, gates and obstacles, never its own crowd.
class CrowdMember : public engine::Script<CrowdMember> {
public:
    // The layers of the two sides' members, indexed by the side's value; named at start-up.
    static constexpr int kSideLayers[kPlayerTypeCount] = {10, 11};
    static constexpr const char* kSideLayerNames[kPlayerTypeCount] = {"Player Crowd", "Enemy Crowd"};

    CrowdMember();

    template <class V>
    void Fields(V& v) {
        v("_rigid", _rigid);
        v("_collisionCollider", _collisionCollider);
        v("_triggerCollider", _triggerCollider);
        v("_playerTypeObjects", _playerTypeObjects);
    }

    ::PlayerType PlayerType() const { return _type; }
    void SetPlayerType(::PlayerType playerType);
    // The side's tag and layer, and only the side's model shown: the model of _playerTypeObjects[i]
    // is its animator with what draws and drives it, shown exactly when i is the side's value.
    void UpdatePlayerType();
    void SpawnEffect();  // half size at once, full size 0.5 s later
    void EnableTriggerCollider();

    void OnEnable() override;
    void FixedUpdate() override;  // the pull toward destinationPos
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Ref<CrowdManager> owner;
    glm::vec3 destinationPos{0.0f};

private:
    void ShowModel(engine::Animator& model, bool shown);

    ::PlayerType _type = ::PlayerType::Player;
    engine::Ref<engine::Rigidbody> _rigid;
    engine::Ref<engine::Collider> _collisionCollider;
    engine::Ref<engine::Collider> _triggerCollider;
    std::vector<engine::Ref<engine::Animator>> _playerTypeObjects;  // one model per side, by its value
    // The drivers on this object, gathered afresh by each UpdatePlayerType for all its models
    // (a spawn's class tests are a gate's cost); kept only so the storage is reused.
    std::vector<KelvoStandardUtils::Scripts::Core::UnitAnimController*> _drivers;
};

}  // namespace GAME::Scripts
