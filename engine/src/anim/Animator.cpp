/*
 * Plays named states whose poses are computed from sine waves and the time in the state. Awake
 * records the rest transforms of the child parts and enters the first state; Step then advances
 * the time, changes state by trigger or at the end of a state, and applies the pose. The poses are
 * offsets from rest, held in pose_ and recomputed when poseStale_ is set. Child parts are moved at
 * once, while limbs without objects wait until limbPose is asked.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include "engine/core/World.h"

#include <glm/gtc/constants.hpp>

#include "anim/AnimationSystem.h"
#include "core/EnabledList.h"
#include "core/Prefetch.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"

namespace engine {

template class ListedWhileEnabled<Animator>;

namespace {

// The order must match the Limb values: LimbNamed casts an index here to a Limb, and MoveParts
// pairs parts_[i] with pose_[i]. The strings are also the child names FindParts searches for.
constexpr const char* kPartNames[] = {"Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};
constexpr float kTau = glm::two_pi<float>();

// Pose sizes, chosen to read clearly on a runner a unit tall seen from the camera behind the crowd.
constexpr float kLegSwing = glm::radians(35.0f);
constexpr float kArmSwing = glm::radians(30.0f);
// Bob and lunge are distances added to a part's local position; breath serves both as a distance
// and as a fraction of its scale.
constexpr float kRunBob = 0.05f;
constexpr float kBreath = 0.04f;
constexpr float kLunge = 0.25f;
constexpr float kLungeTilt = glm::radians(25.0f);
constexpr float kStrike = glm::radians(80.0f);
constexpr float kAuraPeak = 1.0f;

glm::quat AboutX(float radians) {
    return glm::angleAxis(radians, glm::vec3(1, 0, 0));
}

}  // namespace

void Animator::OnEnable() {
    // Makes sure the World has the system that steps the enabled list before this animator joins
    // it.
    AnimationSystem::Of(World::Current());
    ListedWhileEnabled::OnEnable();
}

void Animator::OnDisable() {
    ListedWhileEnabled::OnDisable();
}

void Animator::Awake() {
    // Must precede Enter, which poses only once the rest transforms are known.
    FindParts();
    // Named only in a warning: a level wakes its members by the hundred, and good data has none.
    const auto where = [this] { return "Animator on " + gameObject().Path(); };
    for (const AnimatorState& s : states) {
        // Written as a negated test so that NaN is caught along with zero and negative lengths.
        if (!(s.length > 0.0f))
            Console::LogWarning(where() + ": state \"" + s.name + "\" has length " +
                                std::to_string(s.length) + "; read as 1");
        if (s.pose != "" && PoseOf(s.pose) == Pose::None)
            Console::LogWarning(where() + ": state \"" + s.name + "\" has an unknown pose \"" + s.pose +
                                "\" (run, idle, attack, aura, hidden or none)");
        if (!s.next.empty() && FindState(s.next) < 0)
            Console::LogWarning(where() + ": state \"" + s.name + "\" is followed by \"" + s.next +
                                "\", which is not a state");
    }
    for (const AnimatorTransition& t : transitions)
        for (const std::string* name : {&t.from, &t.to})
            if (*name != "*" && FindState(*name) < 0)
                Console::LogWarning(where() + ": a transition on \"" + t.trigger + "\" names \"" + *name +
                                    "\", which is not a state");
    if (!defaultState.empty() && FindState(defaultState) < 0)
        Console::LogWarning(where() + ": defaultState \"" + defaultState +
                            "\" is not a state; the first state plays");
    const int first = FindState(defaultState);
    // Falls back to state 0, or to -1 when there are no states, which makes Step return at once. A
    // state chosen by Play before Awake is replaced here.
    Enter(first >= 0 ? first : states.empty() ? -1 : 0);
}

void Animator::FindParts() {
    // Rest values must be taken while the object and its parts are unposed; a later call would
    // record the current pose as the new rest.
    ownRestScale_ = transform().localScale();
    hasPartObjects_ = false;
    for (int i = 0; i < kPartCount; ++i) {
        Part& part = parts_[i];
        part = Part{};
        Transform* child = transform().Find(kPartNames[i]);
        // An absent child leaves an empty slot, which MoveParts passes over.
        if (!child) continue;
        part.transform = Ref<Transform>(child);
        hasPartObjects_ = true;
        part.restPosition = child->localPosition();
        part.restRotation = child->localRotation();
        part.restScale = child->localScale();
    }
    partsFound_ = true;
}

// ---------------------------------------------------------------------------------------------
// Triggers and states

void Animator::SetTrigger(std::string_view trigger) {
    // Setting a trigger twice before it is used counts once, so one transition consumes it.
    if (!IsTriggerSet(trigger)) triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase(triggers_, trigger);
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    for (const std::string& t : triggers_)
        if (t == trigger) return true;
    return false;
}

int Animator::FindState(std::string_view name) const {
    // With duplicate names the first state wins; -1 means none.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::currentStateName() const {
    // A static empty string, so that a reference can be returned when no state is playing.
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : none;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 || current_ < 0 || current_ >= static_cast<int>(states.size())) return info;
    const AnimatorState& s = states[current_];
    info.name = s.name;
    info.length = s.length > 0.0f ? s.length : 1.0f;
    info.loop = s.loop;
    // Not wrapped for loops: a state of length 2 after 5 seconds reports 2.5, that is, halfway
    // through its third pass.
    info.normalizedTime = timeInState_ / info.length;
    return info;
}

void Animator::Play(std::string_view state) {
    const int index = FindState(state);
    // An unknown name leaves the current state playing; naming the current state restarts it from
    // zero.
    if (index >= 0) Enter(index);
}

void Animator::Enter(int state) {
    current_ = state;
    if (state >= 0 && state < static_cast<int>(states.size())) {
        const AnimatorState& s = states[state];
        // A copy of what each step needs. Changing the pose, loop or length in `states` reaches
        // the playing pose only when the state is entered again.
        playing_ = {PoseOf(s.pose), s.loop, s.length};
    }
    timeInState_ = 0.0f;
    poseStale_ = true;
    // Before FindParts there are no rest transforms to pose from.
    if (partsFound_) ApplyPose();
}

bool Animator::TakeTransition() {
    if (current_ < 0 || triggers_.empty()) return false;
    const std::string& here = states[current_].name;
    // The first usable transition in list order wins, so a "*" entry placed early takes precedence
    // over a specific one after it. "*" also matches the target state itself, which then restarts.
    for (const AnimatorTransition& t : transitions) {
        if ((t.from != "*" && t.from != here) || !IsTriggerSet(t.trigger)) continue;
        const int to = FindState(t.to);
        // A missing target does not use up the trigger, so a later transition on it can still be
        // taken.
        if (to < 0) continue;
        ResetTrigger(t.trigger);
        Enter(to);
        return true;
    }
    return false;
}

void Animator::Step(float seconds) {
    if (current_ < 0) return;
    // Time runs at `speed`: a step of 0.1 s at speed 2 adds 0.2.
    timeInState_ += seconds * speed;
    // A trigger goes before the automatic follow-on, and at most one state change happens per
    // step. Time beyond the end is dropped, as Enter restarts at zero.
    if (!TakeTransition() && !playing_.loop && NormalizedTime() >= 1.0f) {
        const int next = FindState(states[current_].next);
        // With no valid `next`, or one naming the same state, a finished state holds its last
        // phase.
        if (next >= 0 && next != current_) Enter(next);
    }
    ApplyPose();
}

void Animator::PrefetchTransition() const {
    // TakeTransition returns at once without triggers, so its lists need not be fetched.
    if (triggers_.empty()) return;
    const auto lines = [](const auto& list) { PrefetchBytes(list.data(), list.size() * sizeof(list[0])); };
    lines(triggers_);
    lines(transitions.get());
    lines(states.get());
}

float Animator::NormalizedTime() const {
    const float length = playing_.length;
    // The same fallback length of 1 as in GetCurrentAnimatorStateInfo, which also prevents
    // division by zero.
    return timeInState_ / (length > 0.0f ? length : 1.0f);
}

float Animator::posePhase() const {
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return 0.0f;
    const float t = NormalizedTime();
    // At normalized time 2.3 a looping state is at phase 0.3, while a one-shot state stays at 1.
    return playing_.loop ? t - std::floor(t) : std::min(t, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Poses

Animator::Pose Animator::PoseOf(std::string_view name) {
    if (name == "run") return Pose::Run;
    if (name == "idle") return Pose::Idle;
    if (name == "attack") return Pose::Attack;
    if (name == "aura") return Pose::Aura;
    if (name == "hidden") return Pose::Hidden;
    return Pose::None;
}

bool Animator::LimbNamed(std::string_view name, Limb& limb) {
    for (int i = 0; i < kLimbCount; ++i)
        if (name == kPartNames[i]) {
            limb = static_cast<Limb>(i);
            return true;
        }
    // `limb` is left untouched when no name matches.
    return false;
}

// The limbs' pose is worked out when someone asks (limbPose): headless, or for an animator that
// nothing draws, a step costs no trigonometry. Child parts and the animator's own object are moved
// at once, since their transforms are what others read.
void Animator::ApplyPose() {
    const Pose pose = current_ >= 0 ? playing_.pose : Pose::None;
    poseStale_ = true;
    // Aura and Hidden scale the animator's own object, so they go on even without child parts.
    // Other poses have nothing to move then and stay stale until limbPose is called.
    if (pose != Pose::Aura && pose != Pose::Hidden && !hasPartObjects_) return;
    const float phase = posePhase();
    // Fills pose_, which MoveParts reads next.
    UpdatePose();
    MoveParts();
    if (pose == Pose::Aura) {
        // Up fast, down slowly: a flare that fades.
        const float flare = phase < 0.25f ? phase / 0.25f : 1.0f - (phase - 0.25f) / 0.75f;
        // Phase 0.125 gives half the rest scale, 0.25 all of it, 0.625 half again and 1 zero.
        // Scaling from ownRestScale_ rather than the current scale keeps successive steps from
        // compounding.
        transform().SetLocalScale(ownRestScale_ * (kAuraPeak * std::max(flare, 0.0f)));
    } else if (pose == Pose::Hidden) {
        transform().SetLocalScale(glm::vec3(0.0f));
    }
}

const Animator::LimbPose& Animator::limbPose(Limb limb) const {
    // However many limbs are asked for, the pose is computed once until the next step or state
    // change.
    if (poseStale_) UpdatePose();
    return pose_[static_cast<int>(limb)];
}

void Animator::UpdatePose() const {
    const bool known = current_ >= 0 && current_ < static_cast<int>(states.size());
    ComputePose(known ? playing_.pose : Pose::None, known ? posePhase() : 0.0f);
    poseStale_ = false;
}

void Animator::ComputePose(Pose pose, float phase) const {
    const float wave = std::sin(phase * kTau);
    // Every limb returns to its default first, because each pose below sets only some fields and
    // the previous pose would otherwise show through.
    for (LimbPose& limb : pose_)
        limb = LimbPose{};
    switch (pose) {
        case Pose::Run:
            // At phase 0.25 the wave is 1: left leg +35 degrees, right leg -35, left arm -30,
            // right arm +30. Each arm thus swings against the leg on its side.
            pose_[kLeftLeg].pitch = kLegSwing * wave;
            pose_[kRightLeg].pitch = -kLegSwing * wave;
            pose_[kLeftArm].pitch = -kArmSwing * wave;
            pose_[kRightArm].pitch = kArmSwing * wave;
            // The absolute value lifts body and head twice per cycle, once for each stride.
            pose_[kBody].shift.y = pose_[kHead].shift.y = kRunBob * std::fabs(wave);
            break;
        case Pose::Idle: {
            // Runs from 0 at phase 0 to 0.04 at phase 0.5 and back, so the loop closes without a
            // jump; the body then grows to 1.04 of its rest scale.
            const float breath = kBreath * 0.5f * (1.0f - std::cos(phase * kTau));
            pose_[kBody].shift.y = pose_[kHead].shift.y = breath;
            pose_[kBody].grow = 1.0f + breath;
            break;
        }
        case Pose::Attack: {
            const float out = std::sin(phase * glm::pi<float>());  // 0 -> 1 -> 0 over the state
            for (LimbPose& limb : pose_)
                limb.shift.z = kLunge * out;
            pose_[kBody].pitch = pose_[kHead].pitch = kLungeTilt * out;
            pose_[kLeftArm].pitch = pose_[kRightArm].pitch = -kStrike * out;
            break;
        }
        case Pose::Aura:
        case Pose::Hidden:
        case Pose::None:
            break;
    }
}

void Animator::MoveParts() {
    if (!hasPartObjects_) return;
    for (int i = 0; i < kPartCount; ++i) {
        Transform* t = parts_[i].transform.Get();
        // The child may have been destroyed since FindParts; its reference then gives null.
        if (!t) continue;
        const Part& p = parts_[i];
        // Built from the rest values on each call, so offsets do not add up from step to step. The
        // pitch is multiplied on the right, turning the part about its own x axis after its rest
        // rotation.
        t->SetLocalPosition(p.restPosition + pose_[i].shift);
        t->SetLocalRotation(p.restRotation * AboutX(pose_[i].pitch));
        t->SetLocalScale(p.restScale * pose_[i].grow);
    }
}

}  // namespace engine
