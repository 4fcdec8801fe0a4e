#include "GAME/Scripts/Crowd/CrowdMember.h"

#include <algorithm>

#include <engine/anim/Tweens.h>
#include <engine/core/ClassMatch.h>
#include <engine/core/Routine.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "Global/Crowd/CrowdManager.h"
#include "Global/Crowd/PlayerTypeExtensions.h"
#include "KelvoStandardUtils/Scripts/Core/UnitAnimController.h"

namespace GAME::Scripts {

namespace {

// Waits for the frame's end, so every contact of this physics step has been taken, then lets both
// crowds close ranks from that moment.
engine::Routine PullBothAtEndOfFrame(engine::Ref<CrowdManager> owner, engine::Ref<CrowdManager> otherOwner) {
    co_await engine::EndOfFrame();
    if (owner) owner->PullCrowd();
    if (otherOwner) otherOwner->PullCrowd();
}

}  // namespace

CrowdMember::CrowdMember() {
    Invokable("EnableTriggerCollider", &CrowdMember::EnableTriggerCollider);
}

void CrowdMember::SetPlayerType(::PlayerType playerType) {
    _type = playerType;
    UpdatePlayerType();
}

void CrowdMember::UpdatePlayerType() {
    gameObject().SetTag(PlayerTypeName(_type));
    const int side = static_cast<int>(_type);
    if (side >= 0 && side < kPlayerTypeCount) gameObject().SetLayer(kSideLayers[side]);
    _drivers.clear();
    for (const auto& component : gameObject().components())
        if (auto* driver =
                engine::ClassMatch<KelvoStandardUtils::Scripts::Core::UnitAnimController>::Of(*component))
            _drivers.push_back(driver);
    for (std::size_t i = 0; i < _playerTypeObjects.size(); ++i)
        if (engine::Animator* model = _playerTypeObjects[i].Get())
            ShowModel(*model, static_cast<int>(i) == static_cast<int>(_type));
}

// A model is its animator, what draws it (a pose renderer shows a model while its animator is
// enabled) and the drivers that send it triggers. A model on a child object of its own comes and
// goes with that object.
void CrowdMember::ShowModel(engine::Animator& model, bool shown) {
    if (&model.gameObject() != &gameObject()) {
        model.gameObject().SetActive(shown);
        return;
    }
    model.SetEnabled(shown);
    for (KelvoStandardUtils::Scripts::Core::UnitAnimController* driver : _drivers)
        if (driver->_animator.Get() == &model) driver->SetEnabled(shown);
}

void CrowdMember::SpawnEffect() {
    engine::Tweens::Scale(transform(), 0.5f, 0.0f);
    engine::Tweens::Scale(transform(), 1.0f, 0.5f);
}

void CrowdMember::EnableTriggerCollider() {
    if (_triggerCollider) _triggerCollider->enabled = true;
}

void CrowdMember::OnEnable() {
    SpawnEffect();
    Invoke("EnableTriggerCollider", CrowdManager::DefaultPullDelay);
    destinationPos = glm::vec3(0.0f);
}

void CrowdMember::FixedUpdate() {
    const float t = std::clamp(engine::Time::deltaTime() * CrowdManager::PullPower, 0.0f, 1.0f);
    const glm::vec3 local = transform().localPosition();
    transform().SetLocalPosition(local + (destinationPos - local) * t);
}

void CrowdMember::OnTriggerEnter(engine::Collider& other) {
    const engine::Ref<engine::Collider> contact(other);
    if (!contact) return;
    if (!other.gameObject().CompareTag(PlayerTypeName(PlayerTypeExtensions::Opposite(_type)))) return;
    if (!owner) return;
    const engine::Ref<CrowdManager> crowd = owner;
    crowd->Kill(*this);
    if (crowd->Count() != 0) return;
    engine::Ref<CrowdManager> otherOwner;
    if (auto* otherMember = other.gameObject().GetComponent<CrowdMember>()) otherOwner = otherMember->owner;
    crowd->StartRoutine(PullBothAtEndOfFrame(crowd, otherOwner));
}

}  // namespace GAME::Scripts
