#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// AnimationSystem: the frame system behind Animation.h. It owns the World's tweens; animators and
// particle systems keep themselves in their own enabled lists and are stepped from here.
namespace engine {

class World;

struct RunningTween {
    TweenId id = 0;
    Ref<GameObject> target;       // the tween dies with it
    Ref<Object> guard;            // the component whose value it changes (dies with its object, or alone)
    std::function<void()> begin;  // reads the starting value
    std::function<void(float)> apply;  // writes the value at an eased share of the way
    Ease ease = Ease::Linear;
    double delay = 0.0;
    double duration = 0.0;
    double elapsed = 0.0;
    std::uint64_t madeInFrame = 0;  // a tween advances only in later frames
    bool started = false;
    bool finished = false;  // reached its goal or was killed; removed after the step
    std::function<void()> onComplete;
};

class AnimationSystem final : public FrameSystem {
public:
    static AnimationSystem& Of(World& world);

    void AfterUpdate() override;

    TweenId Add(RunningTween tween, const TweenOptions& options);
    void StepTweens(float deltaTime);
    std::vector<RunningTween>& tweens() { return tweens_; }

private:
    bool Advance(RunningTween& tween, double seconds);  // true when it reached its goal
    void Finish(std::size_t index);

    std::vector<RunningTween> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace engine
