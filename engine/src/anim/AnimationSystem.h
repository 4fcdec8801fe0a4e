#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Tweens.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// AnimationSystem: the frame system behind Animation.h. It owns the World's tweens; animators and
// particle systems keep themselves in their own enabled lists and are stepped from here.
namespace engine {

class Animator;
class ParticleSystem;
class World;

// Which value a tween changes. All but Custom are read and written here from `component`, so a
// tween of a transform or a colour is plain data and making one allocates nothing.
enum class TweenedValue : std::uint8_t {
    Custom,         // the game's own float, through `get` and `set`
    Position,       // Transform, in `space`
    PositionAxis,   // one axis (`axis`) of a Transform's position, in `space`
    Scale,          // Transform, local
    MaterialColor,  // MeshRenderer::material()->color
    GraphicColor,
    TextColor,
    MaterialAlpha,
    GraphicAlpha,
    TextAlpha,
};

struct RunningTween {
    TweenId id = 0;
    Ref<GameObject> target;          // the tween dies with it
    Ref<Object> guard;               // `component`: dies with its object, or alone
    Component* component = nullptr;  // of the class `value` names; read only while `guard` holds
    TweenedValue value = TweenedValue::Custom;
    TweenSpace space = TweenSpace::World;
    int axis = 0;
    glm::vec4 from{0.0f};  // taken from the target when the tween starts; floats in x, vec3 in xyz
    glm::vec4 to{0.0f};
    Ease ease = Ease::Linear;
    double delay = 0.0;
    double duration = 0.0;
    double elapsed = 0.0;
    std::uint64_t madeInFrame = 0;  // a tween advances only in later frames
    bool started = false;
    bool finished = false;           // reached its goal or was killed; removed after the step
    std::function<float()> get;      // Custom only
    std::function<void(float)> set;  // Custom only
    std::function<void()> onComplete;
};

class AnimationSystem final : public FrameSystem {
public:
    static AnimationSystem& Of(World& world);
    ~AnimationSystem() override;

    void AfterUpdate() override;

    TweenId Add(RunningTween tween, const TweenOptions& options);
    void StepTweens(float deltaTime);
    std::vector<RunningTween>& tweens() { return tweens_; }

private:
    bool Advance(RunningTween& tween, double seconds);  // true when it reached its goal
    void Finish(std::size_t index);

    // Records are kept in the order made and compacted in place after each step, so once the
    // vector has grown to the busiest moment's count, making a tween allocates nothing.
    std::vector<RunningTween> tweens_;
    TweenId nextId_ = 1;
    World* world_ = nullptr;  // the World this system was installed in by Of
    // The system Of answered last: every tween made asks for its world's, nearly always the same.
    // A system lives exactly as long as its World, and clears this when it goes.
    static AnimationSystem* last_;
    // The frame's enabled animators and particle systems, refilled each frame into the same storage.
    std::vector<Animator*> animators_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
