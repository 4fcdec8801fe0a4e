#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

// Tweens: values that glide from where they are to a goal over a time — a member growing in, a
// label rising with its crowd, a popup floating up and fading out. Every tween is bound to a target
// object and dies with it (silently: its completion callback does not run then).
//
// When it runs (World.h, frame step 7, before animators and particles): every tween advances once
// per frame by the scaled deltaTime, in the order the tweens were made, so with timeScale 0 they
// stand still. A tween made during a frame first advances in the next frame's step 7. It waits out
// its delay, then takes its starting value from the target (so a delayed tween starts from wherever
// the target is by then), and reaches the goal exactly when its duration has passed; then its
// completion callback runs, once. A duration of 0 (or less) applies the goal at once when the
// delay is 0 — inside the call that makes the tween, callback included — or else in the step that
// ends the delay. Tweens of a target that is inactive keep running. Two tweens of one value both
// apply, the later-made one last.
//
// The timing is ours (seconds, doubles); tweeny only supplies the easing curves. Main thread only;
// the tweens belong to the current World and go with it.
namespace engine {

class GameObject;
class Graphic;
class MeshRenderer;
class TextMesh;
class Transform;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

// The eased share (0 at t = 0, 1 at t = 1) of progress t in 0..1, by tweeny's curve.
float Eased(Ease ease, float t);

enum class TweenSpace { World, Local };

// What every tween may be given besides its goal and duration:
//   Tweens::Scale(t, 1.0f, 0.5f, TweenOptions().SetEase(Ease::OutQuad).SetDelay(0.1f).OnComplete(done));
struct TweenOptions {
    Ease ease = Ease::Linear;
    float delay = 0.0f;                // seconds of scaled time before it starts; negative reads as 0
    std::function<void()> onComplete;  // after the goal is applied; not run if the tween is killed

    TweenOptions& SetEase(Ease e) { return ease = e, *this; }
    TweenOptions& SetDelay(float seconds) { return delay = seconds, *this; }
    TweenOptions& OnComplete(std::function<void()> callback) {
        return onComplete = std::move(callback), *this;
    }
};

using TweenId = std::uint64_t;  // 0 is never a tween

class Tweens {
public:
    // A float of the game's own, read and written through the two functions; bound to `target`.
    static TweenId Float(GameObject& target, std::function<float()> get, std::function<void(float)> set,
                         float to, float duration, TweenOptions options = {});

    // Transforms. Move sets the position in world space or relative to the parent; MoveAxis only
    // one axis of it (0 = x, 1 = y, 2 = z), leaving the other two free for others to change.
    static TweenId Move(Transform& transform, const glm::vec3& to, float duration,
                        TweenSpace space = TweenSpace::World, TweenOptions options = {});
    static TweenId MoveAxis(Transform& transform, int axis, float to, float duration,
                            TweenSpace space = TweenSpace::World, TweenOptions options = {});
    static TweenId Scale(Transform& transform, const glm::vec3& to, float duration,
                         TweenOptions options = {});
    static TweenId Scale(Transform& transform, float uniform, float duration, TweenOptions options = {});

    // Colours: the renderer's own material (MeshRenderer::material(), so other renderers sharing its
    // material keep theirs), a UI graphic's colour, a world text's colour. Fade changes alpha only.
    static TweenId ColorTo(MeshRenderer& renderer, const Color& to, float duration,
                           TweenOptions options = {});
    static TweenId ColorTo(Graphic& graphic, const Color& to, float duration, TweenOptions options = {});
    static TweenId ColorTo(TextMesh& text, const Color& to, float duration, TweenOptions options = {});
    static TweenId Fade(MeshRenderer& renderer, float alpha, float duration, TweenOptions options = {});
    static TweenId Fade(Graphic& graphic, float alpha, float duration, TweenOptions options = {});
    static TweenId Fade(TextMesh& text, float alpha, float duration, TweenOptions options = {});

    // Control
    static void Kill(TweenId id);                // stops it where it is; no callback; unknown ids ignored
    static void Kill(const GameObject& target);  // every tween bound to that object
    static bool IsActive(TweenId id);            // made and neither finished nor killed
    static std::size_t Count();                  // tweens still running (waiting ones included)

    // Frame step 7; the World calls it through the animation system (Animation.h).
    static void Step(float deltaTime);
};

}  // namespace engine
