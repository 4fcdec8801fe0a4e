#pragma once

#include <functional>
#include <string>
#include <vector>

#include <engine/anim/Animator.h>
#include <engine/core/Ref.h>
#include <engine/core/Routine.h>
#include <engine/core/Script.h>

namespace KelvoStandardUtils::Scripts::Core {

// UnitAnimController: sends a unit's idle, run and attack triggers to its main animator and to any
// secondary animators. Idle and Run send only on a change of state, so a unit that keeps running
// sends "isRun" once; Attack sends every time and calls back at the attack's mid point and end.
class UnitAnimController : public engine::Script<UnitAnimController> {
public:
    template <class V>
    void Fields(V& v) {
        v("_animator", _animator);
        v("_secondaryAnimatorList", _secondaryAnimatorList);
        v("attackAnimActionNormalizedTime", attackAnimActionNormalizedTime);
    }

    void Idle();
    void Run();
    void Attack(std::function<void()> onMidAction, std::function<void()> onEndAction);
    // true flips the model's x: the scale of _animator's model when a pose renderer on this object
    // draws it, else this object's local scale; false leaves the scale as it is.
    void SetMirror(bool isMirror);
    void PauseAnimator();  // the main animator only
    void ResumeAnimator();
    void SetSpeed(float x);

    inline static const std::string ANIM_IDLE = "isIdle";
    inline static const std::string ANIM_ATTACK = "isAttack";
    inline static const std::string ANIM_RUN = "isRun";

    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::Animator>> _secondaryAnimatorList;
    float attackAnimActionNormalizedTime = 0.5f;  // share of the attack at which it takes effect
    std::string curentAnimState;                  // the trigger last sent by Idle, Run or Attack

private:
    void SendOnChange(const std::string& trigger);
    static engine::Routine ActionCoroutine(engine::Ref<engine::Animator> animator, float animDuration,
                                           float midActionNormalizedTime, std::function<void()> onMidAction,
                                           std::function<void()> onEndAction);
};

}  // namespace KelvoStandardUtils::Scripts::Core
