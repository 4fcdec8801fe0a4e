#include "KelvoStandardUtils/Scripts/Core/UnitAnimController.h"

#include <engine/anim/PoseRenderer.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

namespace KelvoStandardUtils::Scripts::Core {

void UnitAnimController::Idle() {
    SendOnChange(ANIM_IDLE);
}

void UnitAnimController::Run() {
    SendOnChange(ANIM_RUN);
}

void UnitAnimController::SendOnChange(const std::string& trigger) {
    if (curentAnimState == trigger) return;
    if (_animator) _animator->SetTrigger(trigger);
    for (const engine::Ref<engine::Animator>& secondary : _secondaryAnimatorList)
        if (secondary) secondary->SetTrigger(trigger);
    curentAnimState = trigger;
}

void UnitAnimController::Attack(std::function<void()> onMidAction, std::function<void()> onEndAction) {
    if (_animator) _animator->SetTrigger(ANIM_ATTACK);
    StartRoutine(ActionCoroutine(_animator, 0.0f, attackAnimActionNormalizedTime, std::move(onMidAction),
                                 std::move(onEndAction)));
    for (const engine::Ref<engine::Animator>& secondary : _secondaryAnimatorList)
        if (secondary) secondary->SetTrigger(ANIM_ATTACK);
    curentAnimState = ANIM_ATTACK;
}

void UnitAnimController::SetMirror(bool isMirror) {
    if (!isMirror) return;
    // A model drawn by a pose renderer has a scale of its own; the object's scale belongs to the
    // whole unit (a spawn effect tweens it).
    if (auto* renderer = gameObject().GetComponent<engine::PoseRenderer>())
        if (engine::PoseModel* model = _animator ? renderer->ModelOf(*_animator) : nullptr) {
            model->scale.x *= -1.0f;
            return;
        }
    glm::vec3 scale = transform().localScale();
    scale.x *= -1.0f;
    transform().SetLocalScale(scale);
}

void UnitAnimController::PauseAnimator() {
    SetSpeed(0.0f);
}

void UnitAnimController::ResumeAnimator() {
    SetSpeed(1.0f);
}

void UnitAnimController::SetSpeed(float x) {
    if (_animator) _animator->speed = x;
}

namespace {

// The attack is read on the main animator's current state, whatever state that is by then; an
// animator that is gone counts as played through, so the callbacks still come.
bool ReachedTime(const engine::Ref<engine::Animator>& animator, float normalizedTime) {
    return !animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= normalizedTime;
}

}  // namespace

engine::Routine UnitAnimController::ActionCoroutine(engine::Ref<engine::Animator> animator,
                                                    float animDuration, float midActionNormalizedTime,
                                                    std::function<void()> onMidAction,
                                                    std::function<void()> onEndAction) {
    (void)animDuration;
    while (!ReachedTime(animator, midActionNormalizedTime))
        co_await engine::NextFrame();
    if (onMidAction) onMidAction();
    while (!ReachedTime(animator, 1.0f))
        co_await engine::NextFrame();
    if (onEndAction) onEndAction();
}

}  // namespace KelvoStandardUtils::Scripts::Core
