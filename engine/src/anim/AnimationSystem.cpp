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
#include "engine/data/ComponentRegistry.h"

namespace engine {
namespace {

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

}  // namespace

AnimationSystem& AnimationSystem::Of(World& world) {
    if (auto* installed = world.GetSystem<AnimationSystem>()) return *installed;
    auto system = std::make_shared<AnimationSystem>();
    world.AddSystem(system);
    return *system;
}

void AnimationSystem::AfterUpdate() {
    const float dt = Time::deltaTime();
    StepTweens(dt);
    for (Animator* animator : Animator::allEnabled())
        animator->Step(dt);
    for (ParticleSystem* particles : ParticleSystem::allEnabled())
        particles->Step(dt);
}

TweenId AnimationSystem::Add(RunningTween tween, const TweenOptions& options) {
    tween.id = nextId_++;
    tween.ease = options.ease;
    tween.delay = std::max(0.0f, options.delay);
    tween.onComplete = options.onComplete;
    World& world = World::Current();
    tween.madeInFrame = world.inFrame() ? world.frameCount() : 0;
    const TweenId id = tween.id;
    if (tween.delay == 0.0 && tween.duration <= 0.0) {
        // Applied inside the call that makes it: code right after may rely on the value.
        tween.begin();
        tween.apply(1.0f);
        if (tween.onComplete) Guarded(tween.onComplete);
        return id;
    }
    if (tween.delay == 0.0) {
        tween.begin();
        tween.started = true;
    }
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
        if (t.finished) continue;
        if (!t.target || !t.guard) {
            t.finished = true;
            continue;
        }
        if (frame != 0 && t.madeInFrame == frame) continue;
        if (Advance(t, deltaTime)) Finish(i);
    }
    std::erase_if(tweens_, [](const RunningTween& t) { return t.finished; });
}

bool AnimationSystem::Advance(RunningTween& t, double seconds) {
    t.elapsed += seconds;
    if (t.elapsed + 1e-9 < t.delay) return false;
    if (!t.started) {
        t.begin();
        t.started = true;
    }
    const double into = t.elapsed - t.delay;
    const float share = t.duration <= 0.0 ? 1.0f : static_cast<float>(std::min(1.0, into / t.duration));
    t.apply(share >= 1.0f ? 1.0f : Eased(t.ease, share));
    return share >= 1.0f || into + 1e-9 >= t.duration;
}

void AnimationSystem::Finish(std::size_t index) {
    RunningTween& t = tweens_[index];
    t.apply(1.0f);
    t.finished = true;
    auto callback = std::move(t.onComplete);  // `t` may move when the callback makes a tween
    if (callback) Guarded(callback);
}

void InstallAnimation(World& world) {
    AnimationSystem::Of(world);
}

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<PoseRenderer>("PoseRenderer");
}

}  // namespace engine
