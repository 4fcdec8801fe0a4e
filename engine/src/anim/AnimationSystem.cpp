/*
 * Steps a World's tweens, then its enabled animators, then its particle systems, once per
 * AfterUpdate. Add records a tween, or applies it on the spot when it has neither delay nor
 * duration. StepTweens drives the records through Advance and Finish, which reach the target's
 * value through Read and Apply. Finished records stay in the vector until the step's loop is over,
 * so indices hold while callbacks run.
 */
#include "anim/AnimationSystem.h"

#include <algorithm>
#include <exception>
#include "engine/core/World.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PoseRenderer.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Keeps an exception from a completion callback inside this call, so the remaining tweens still
// step and the finished ones still get removed.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Console::LogError(e.what());
    } catch (...) {
        Console::LogError("unknown exception in a tween's completion callback");
    }
}

glm::vec3 PositionIn(const Transform& t, TweenSpace space) {
    return space == TweenSpace::World ? t.position() : t.localPosition();
}

void SetPositionIn(Transform& t, TweenSpace space, const glm::vec3& p) {
    if (space == TweenSpace::World)
        t.SetPosition(p);
    else
        t.SetLocalPosition(p);
}

glm::vec4 FromColor(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

Color ToColor(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

// The tweened value as it is now.
glm::vec4 Read(const RunningTween& t) {
    // The casts below are unchecked: `component` must be of the class that `value` names. Scalars
    // travel in x with the rest zero, so one vec4 interpolation serves every kind.
    Component* c = t.component;
    switch (t.value) {
        case TweenedValue::Custom:
            return glm::vec4(t.get(), 0.0f, 0.0f, 0.0f);
        case TweenedValue::Position:
            return glm::vec4(PositionIn(*static_cast<Transform*>(c), t.space), 0.0f);
        case TweenedValue::PositionAxis:
            return glm::vec4(PositionIn(*static_cast<Transform*>(c), t.space)[t.axis], 0.0f, 0.0f, 0.0f);
        case TweenedValue::Scale:
            return glm::vec4(static_cast<Transform*>(c)->localScale(), 0.0f);
        case TweenedValue::MaterialColor:
            return FromColor(static_cast<MeshRenderer*>(c)->material()->color);
        case TweenedValue::GraphicColor:
            return FromColor(static_cast<Graphic*>(c)->color);
        case TweenedValue::TextColor:
            return FromColor(static_cast<TextMesh*>(c)->color);
        case TweenedValue::MaterialAlpha:
            return glm::vec4(static_cast<MeshRenderer*>(c)->material()->color.a, 0.0f, 0.0f, 0.0f);
        case TweenedValue::GraphicAlpha:
            return glm::vec4(static_cast<Graphic*>(c)->color.a, 0.0f, 0.0f, 0.0f);
        case TweenedValue::TextAlpha:
            return glm::vec4(static_cast<TextMesh*>(c)->color.a, 0.0f, 0.0f, 0.0f);
    }
    // Reached only if `value` holds none of the listed enumerators.
    return glm::vec4(0.0f);
}

// Writes the value at `share` of the way from `from` to `to`.
void Apply(const RunningTween& t, float share) {
    // Linear in share: from 2 to 10 at 0.25 gives 4. The share is not clamped here, so an eased
    // value outside 0..1 would go past the ends.
    const glm::vec4 v = t.from + (t.to - t.from) * share;
    Component* c = t.component;
    switch (t.value) {
        case TweenedValue::Custom:
            t.set(v.x);
            return;
        case TweenedValue::Position:
            SetPositionIn(*static_cast<Transform*>(c), t.space, glm::vec3(v));
            return;
        case TweenedValue::PositionAxis: {
            auto& transform = *static_cast<Transform*>(c);
            // The position is read afresh and one component replaced, so tweens on x and y of the
            // same transform can run together without undoing each other.
            glm::vec3 p = PositionIn(transform, t.space);
            p[t.axis] = v.x;
            SetPositionIn(transform, t.space, p);
            return;
        }
        case TweenedValue::Scale:
            static_cast<Transform*>(c)->SetLocalScale(glm::vec3(v));
            return;
        case TweenedValue::MaterialColor:
            static_cast<MeshRenderer*>(c)->material()->color = ToColor(v);
            return;
        case TweenedValue::GraphicColor:
            static_cast<Graphic*>(c)->color = ToColor(v);
            return;
        case TweenedValue::TextColor:
            static_cast<TextMesh*>(c)->color = ToColor(v);
            return;
        case TweenedValue::MaterialAlpha:
            static_cast<MeshRenderer*>(c)->material()->color.a = v.x;
            return;
        case TweenedValue::GraphicAlpha:
            static_cast<Graphic*>(c)->color.a = v.x;
            return;
        case TweenedValue::TextAlpha:
            static_cast<TextMesh*>(c)->color.a = v.x;
            return;
    }
}

// Captures the start value. Advance calls it for a tween not yet started, so a delayed tween
// starts from whatever the target holds when the delay ends.
void Begin(RunningTween& t) {
    t.from = Read(t);
    t.started = true;
}

}  // namespace

AnimationSystem* AnimationSystem::last_ = nullptr;

AnimationSystem& AnimationSystem::Of(World& world) {
    // The World is compared as well, so the cached system answers only for the World it was
    // installed in.
    if (last_ && last_->world_ == &world) return *last_;
    AnimationSystem* system = world.GetSystem<AnimationSystem>();
    if (!system) {
        auto made = std::make_shared<AnimationSystem>();
        world.AddSystem(made);
        // The raw pointer outlives `made` because the World keeps its own share of the system.
        system = made.get();
    }
    system->world_ = &world;
    last_ = system;
    return *system;
}

AnimationSystem::~AnimationSystem() {
    // Without this the next Of would read world_ through a dangling pointer.
    if (last_ == this) last_ = nullptr;
}

void AnimationSystem::AfterUpdate() {
    const float dt = Time::deltaTime();
    // Tweens go first, so a trigger set by a completion callback is already there when its
    // animator steps below.
    StepTweens(dt);
    Animator::allEnabledInto(animators_);
    // A few animators ahead, so that their memory is on its way while these step: the step's own
    // line further on, so that it is in when the look at the triggers comes.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        // With kAhead 8, stepping animator 0 prefetches the step data of number 16 and the
        // transition data of number 8. The bounds tests end the prefetching near the end of the
        // list.
        if (i + 2 * kAhead < animators_.size()) animators_[i + 2 * kAhead]->PrefetchStep();
        if (i + kAhead < animators_.size()) animators_[i + kAhead]->PrefetchTransition();
        animators_[i]->Step(dt);
    }
    ParticleSystem::allEnabledInto(particles_);
    for (ParticleSystem* particles : particles_)
        particles->Step(dt);
}

TweenId AnimationSystem::Add(RunningTween tween, const TweenOptions& options) {
    tween.id = nextId_++;
    tween.ease = options.ease;
    // A negative delay counts as none.
    tween.delay = std::max(0.0f, options.delay);
    tween.onComplete = options.onComplete;
    World& world = World::Current();
    // Zero marks a tween made outside a frame; StepTweens does not hold such a tween back.
    tween.madeInFrame = world.inFrame() ? world.frameCount() : 0;
    // Copied out because the record is moved into the vector before the return.
    const TweenId id = tween.id;
    if (tween.delay == 0.0 && tween.duration <= 0.0) {
        // Applied inside the call that makes it: code right after may rely on the value.
        Begin(tween);
        Apply(tween, 1.0f);
        // This callback runs before the caller has received the id, and the tween never enters
        // tweens_.
        if (tween.onComplete) Guarded(tween.onComplete);
        return id;
    }
    // An undelayed tween takes its start value now, so changes made to the target before the first
    // step do not shift it.
    if (tween.delay == 0.0) Begin(tween);
    tweens_.push_back(std::move(tween));
    return id;
}

void AnimationSystem::StepTweens(float deltaTime) {
    World& world = World::Current();
    const std::uint64_t frame = world.inFrame() ? world.frameCount() : 0;
    // Index loop: a completion callback may make tweens (they wait for the next frame) or kill some.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RunningTween& t = tweens_[i];
        // Killed or completed records can still be in the list until the erase below.
        if (t.finished) continue;
        // Either reference going empty ends the tween silently: no final value is written and
        // onComplete is not called.
        if (!t.target || !t.guard) {
            t.finished = true;
            continue;
        }
        // A tween made in frame 7 is passed over by that frame's step and first advances in frame
        // 8, by that frame's whole time.
        if (frame != 0 && t.madeInFrame == frame) continue;
        if (Advance(t, deltaTime)) Finish(i);
    }
    // Erasing keeps the remaining tweens in the order made, so when two write the same value the
    // later one still wins.
    std::erase_if(tweens_, [](const RunningTween& t) { return t.finished; });
}

bool AnimationSystem::Advance(RunningTween& t, double seconds) {
    // Elapsed time includes the delay: with delay 0.5 and duration 2, elapsed 1.0 gives 0.5 into
    // the tween and a share of 0.25.
    t.elapsed += seconds;
    // The small tolerance here and in the return stops rounding in the summed frame times from
    // costing an extra frame.
    if (t.elapsed + 1e-9 < t.delay) return false;
    if (!t.started) Begin(t);
    const double into = t.elapsed - t.delay;
    // A zero duration after a delay jumps straight to the goal and avoids the division.
    const float share = t.duration <= 0.0 ? 1.0f : static_cast<float>(std::min(1.0, into / t.duration));
    Apply(t, share >= 1.0f ? 1.0f : Eased(t.ease, share));
    return share >= 1.0f || into + 1e-9 >= t.duration;
}

void AnimationSystem::Finish(std::size_t index) {
    RunningTween& t = tweens_[index];
    // Advance may report the goal through its tolerance with a share just under 1, so the end
    // value is written again here. A Custom setter can therefore receive it twice in one step.
    Apply(t, 1.0f);
    // Set before the callback, so code that looks through tweens() from there finds this one done.
    t.finished = true;
    auto callback = std::move(t.onComplete);  // `t` may move when the callback makes a tween
    if (callback) Guarded(callback);
}

void InstallAnimation(World& world) {
    // Of creates the system if the World has none, so a repeated call adds no second one.
    AnimationSystem::Of(world);
}

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<PoseRenderer>("PoseRenderer");
}

}  // namespace engine
