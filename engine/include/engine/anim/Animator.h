#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ListedWhileEnabled.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/SharedList.h"
#include "engine/core/Transform.h"

// Animator: a small state machine that plays a model's animation from data. Each state has a
// length and a loop flag; transitions leave a state when a named trigger is set (SetTrigger), and
// a state that does not loop may name the state that follows once it has played through. A state
// may also drive a procedural pose of the model, so animation shows in the window and can be
// checked headless:
//   "run"     legs and arms swing in opposite pairs, once per length; the body bobs
//   "idle"    the body breathes (a slow rise and swell), once per length
//   "attack"  the body lunges forward and the arms strike, out and back over the length
//   "aura"    the animator's own object flares up from nothing and fades back down over the length
//   "hidden"  the animator's own object shrinks to nothing (an aura at rest)
//   ""        no pose: the parts rest where the data put them
// The pose is kept limb by limb (limbPose) as an offset from each limb's rest placement, so a
// PoseRenderer on the same object can draw a model's parts from it without a transform per part.
// Child objects named "Body", "Head", "LeftArm", "RightArm", "LeftLeg" and "RightLeg" (any may
// be missing) are moved too, relative to the placement they had when the animator woke.
//
// When it runs (World.h, frame step 7, after tweens, before LateUpdate): every enabled animator on
// an active object advances by the scaled deltaTime x speed, then takes the first transition of the
// current state (in data order) whose trigger is set, consuming that trigger, and applies its
// state's pose. A trigger stays set until a transition consumes it or ResetTrigger clears it; a
// trigger named by no transition of the current state waits for a state that has one. Entering a
// state restarts its time at 0 and reads its length, loop and pose: a state changed in `states`
// while it plays shows the change from its next entry. An animator is headless state: the window
// only draws the pose.
//
// Data files: {"defaultState": "Idle", "speed": 1, "states": [{"name": "Idle", "length": 1,
// "loop": true, "pose": "idle"}, ...], "transitions": [{"from": "Idle", "trigger": "isRun",
// "to": "Run"}, ...]}; a transition "from" "*" leaves any state. Unknown state names and poses are
// reported once, with the object's path, when the animator wakes.
namespace engine {

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds at speed 1, > 0
    bool loop = true;
    std::string pose;  // "run", "idle", "attack", "aura", "hidden" or "" (see above)
    std::string next;  // a state that does not loop goes here after playing through; "" stays

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("pose", pose);
        v("next", next);
    }
};

struct AnimatorTransition {
    std::string from;  // a state's name, or "*" for every state
    std::string trigger;
    std::string to;

    template <class V>
    void Fields(V& v) {
        v("from", from);
        v("trigger", trigger);
        v("to", to);
    }
};

// What the current state looks like on a layer (there is one layer, 0).
struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    // Time in the state over its length: 0 on entry, 1 after one play-through; it keeps growing
    // (a looping state's whole part counts its loops, one that does not loop holds its last pose).
    float normalizedTime = 0.0f;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator final : public Script<Animator, ListedWhileEnabled<Animator>> {
public:
    // The limbs a pose moves, in the order limbPose takes them.
    enum class Limb { Body, Head, LeftArm, RightArm, LeftLeg, RightLeg };
    static constexpr int kLimbCount = 6;
    // One limb's offset from its rest placement: moved by `shift`, turned by `pitch` radians about
    // its own x axis, its size times `grow`.
    struct LimbPose {
        glm::vec3 shift{0.0f};
        float pitch = 0.0f;
        float grow = 1.0f;
    };

    Animator() = default;
    template <class V>
    void Fields(V& v) {
        v("defaultState", defaultState);
        v("speed", speed);
        v("states", states);
        v("transitions", transitions);
    }

    // Editor-set fields (speed last: it is read with the playing state below, in one cache line).
    // The states and transitions are shared by the copies of one template until a copy edits its
    // own (states.edit()).
    std::string defaultState;  // "" = the first state
    SharedList<AnimatorState> states;
    SharedList<AnimatorTransition> transitions;
    float speed = 1.0f;  // playback rate; 0 holds the animation (triggers are still taken)

    // Triggers
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;

    // Playback
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;  // layer 0 only: others read empty
    const std::string& currentStateName() const;
    void Play(std::string_view state);  // enters that state now (time 0); an unknown name is ignored
    // Advances by `seconds` of scaled time: frame step 7 calls it; tests may call it directly.
    void Step(float seconds);
    // Asks the memory for what a step taking a transition reads (the triggers set, the
    // transitions, the states), so that a crowd whose members all change state in one frame (a
    // crowd starting to run) waits for those lines side by side rather than one animator after
    // another. Nothing while no trigger is set.
    void PrefetchTransition() const;
    // Asks for the one line every step reads (`speed` and the playing state after it).
    void PrefetchStep() const { __builtin_prefetch(&speed); }
    // The pose's phase in 0..1 within the current play-through (what the parts show now).
    float posePhase() const;

    // Pose
    // What the current state shows on `limb` now, after the last Step or state change; at rest (no
    // offset) in a state without a pose. Worked out on the first call after a change.
    const LimbPose& limbPose(Limb limb) const;
    // The limb of a part named "Body", "Head", "LeftArm", "RightArm", "LeftLeg" or "RightLeg";
    // false for any other name.
    static bool LimbNamed(std::string_view name, Limb& limb);

    // allEnabled(): every enabled animator on an object active in the hierarchy, in creation order.

    void Awake() override;  // finds the parts, enters defaultState, reports bad data once
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Pose { None, Run, Idle, Attack, Aura, Hidden };
    struct Part {
        Ref<Transform> transform;  // a child of this object, found at Awake
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restScale{1.0f};
    };
    enum PartName { kBody, kHead, kLeftArm, kRightArm, kLeftLeg, kRightLeg, kPartCount };
    static_assert(kPartCount == kLimbCount);

    // What a step reads of the current state, copied from `states` when the state is entered:
    // thousands of animators step each frame, and each one's list lies elsewhere in memory.
    struct Playing {
        Pose pose = Pose::None;
        bool loop = true;
        float length = 1.0f;
    };

    int FindState(std::string_view name) const;
    void Enter(int state);
    bool TakeTransition();
    void ApplyPose();
    void UpdatePose() const;
    void ComputePose(Pose pose, float phase) const;
    void MoveParts();
    float NormalizedTime() const;  // of the current state, which must exist
    void FindParts();
    static Pose PoseOf(std::string_view name);

    // What every step reads comes first, right after `speed`: a crowd's animators are stepped by
    // the thousand, and each line of one more is another wait for memory. An animator starts a
    // cache line (Slabs.cpp), so `speed` and these, up to the trigger list's two ends, share its
    // fourth.
    int current_ = -1;
    float timeInState_ = 0.0f;  // seconds of animation time (speed applied)
    Playing playing_;
    mutable bool poseStale_ = true;
    bool partsFound_ = false;
    bool hasPartObjects_ = false;  // a child object was found for some part
    std::vector<std::string> triggers_;
    glm::vec3 ownRestScale_{1.0f};
    Part parts_[kPartCount];
    mutable LimbPose pose_[kLimbCount];  // worked out from the state and its phase when asked
};

}  // namespace engine
