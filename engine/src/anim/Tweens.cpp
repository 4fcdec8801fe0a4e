/*
 * Starts, ends and counts tweens held by the current world's AnimationSystem. The starters fill a
 * RunningTween through Of, with the end value packed in a vec4, and hand it to Add, which returns
 * the id that Kill and IsActive look up. Killing only marks a tween finished; nothing here removes
 * it from the list, so the queries test that mark along with the tween's two references. Eased
 * supplies the curves.
 */
#include "engine/anim/Tweens.h"

#include <cstdint>
#include "engine/core/World.h"

#include <tweeny/tweeny.h>

#include "anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

using E = tweeny::easing;

// A tween of `value` on `component`, going to `to` (floats in x, a vec3 in xyz).
RunningTween Of(Component& component, TweenedValue value, const glm::vec4& to, float duration) {
    RunningTween tween;
    // The owning object is stored whatever the component is, which is how Kill finds tweens by
    // object.
    tween.target = Ref<GameObject>(component.gameObject());
    // Refers to the same component as the pointer set next; once this or target tests false, the
    // tween no longer counts as active.
    tween.guard = Ref<Object>(&component);
    tween.component = &component;
    tween.value = value;
    tween.to = to;
    tween.duration = duration;
    return tween;
}

TweenId Add(RunningTween tween, const TweenOptions& options) {
    return AnimationSystem::Of(World::Current()).Add(std::move(tween), options);
}

glm::vec4 AsVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// Maps progress t to eased progress by running tweeny's curve from 0 to 1: at 0.5, InQuad gives
// 0.25 and OutQuad 0.75. The back and elastic curves leave that range on the way, so the result
// must not be taken for a bounded fraction.
float Eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value that matches no case above; it runs linear.
    return t;
}

// The transform serves as the component, so the tween has a guard tied to the target, while the
// values go through get and set. Whatever those two functions capture is not guarded and must live
// as long as they may be called.
TweenId Tweens::Float(GameObject& target, std::function<float()> get, std::function<void(float)> set,
                      float to, float duration, TweenOptions options) {
    RunningTween tween = Of(target.transform(), TweenedValue::Custom, glm::vec4(to, 0, 0, 0), duration);
    tween.get = std::move(get);
    tween.set = std::move(set);
    return Add(std::move(tween), options);
}

TweenId Tweens::Move(Transform& transform, const glm::vec3& to, float duration, TweenSpace space,
                     TweenOptions options) {
    RunningTween tween = Of(transform, TweenedValue::Position, glm::vec4(to, 0), duration);
    tween.space = space;
    return Add(std::move(tween), options);
}

TweenId Tweens::MoveAxis(Transform& transform, int axis, float to, float duration, TweenSpace space,
                         TweenOptions options) {
    // The single end value goes in x whichever axis it is meant for; tween.axis says which one
    // that is.
    RunningTween tween = Of(transform, TweenedValue::PositionAxis, glm::vec4(to, 0, 0, 0), duration);
    tween.space = space;
    // An axis out of range is pulled to the nearest valid one: -1 becomes 0 and 5 becomes 2.
    tween.axis = axis < 0 ? 0 : axis > 2 ? 2 : axis;
    return Add(std::move(tween), options);
}

TweenId Tweens::Scale(Transform& transform, const glm::vec3& to, float duration, TweenOptions options) {
    return Add(Of(transform, TweenedValue::Scale, glm::vec4(to, 0), duration), options);
}

// A uniform of 2 becomes (2, 2, 2) and takes the overload above.
TweenId Tweens::Scale(Transform& transform, float uniform, float duration, TweenOptions options) {
    return Scale(transform, glm::vec3(uniform), duration, std::move(options));
}

TweenId Tweens::ColorTo(MeshRenderer& renderer, const Color& to, float duration, TweenOptions options) {
    return Add(Of(renderer, TweenedValue::MaterialColor, AsVec4(to), duration), options);
}

TweenId Tweens::ColorTo(Graphic& graphic, const Color& to, float duration, TweenOptions options) {
    return Add(Of(graphic, TweenedValue::GraphicColor, AsVec4(to), duration), options);
}

TweenId Tweens::ColorTo(TextMesh& text, const Color& to, float duration, TweenOptions options) {
    return Add(Of(text, TweenedValue::TextColor, AsVec4(to), duration), options);
}

// The alpha travels alone in x here, whereas ColorTo carries it as the fourth component.
TweenId Tweens::Fade(MeshRenderer& renderer, float alpha, float duration, TweenOptions options) {
    return Add(Of(renderer, TweenedValue::MaterialAlpha, glm::vec4(alpha, 0, 0, 0), duration), options);
}

TweenId Tweens::Fade(Graphic& graphic, float alpha, float duration, TweenOptions options) {
    return Add(Of(graphic, TweenedValue::GraphicAlpha, glm::vec4(alpha, 0, 0, 0), duration), options);
}

TweenId Tweens::Fade(TextMesh& text, float alpha, float duration, TweenOptions options) {
    return Add(Of(text, TweenedValue::TextAlpha, glm::vec4(alpha, 0, 0, 0), duration), options);
}

// Marks the tween and leaves it in place, which keeps the list intact for a caller that is walking
// it. An id that matches nothing has no effect.
void Tweens::Kill(TweenId id) {
    for (RunningTween& t : AnimationSystem::Of(World::Current()).tweens())
        if (t.id == id) t.finished = true;
}

// Ends the tweens on every component of the object. A child object's tweens have a different
// target and run on.
void Tweens::Kill(const GameObject& target) {
    for (RunningTween& t : AnimationSystem::Of(World::Current()).tweens())
        if (t.target.Get() == &target) t.finished = true;
}

// An id that is not in the list reads as inactive, just like a tween that has lost its object or
// component.
bool Tweens::IsActive(TweenId id) {
    for (const RunningTween& t : AnimationSystem::Of(World::Current()).tweens())
        if (t.id == id) return !t.finished && t.target && t.guard;
    return false;
}

std::size_t Tweens::Count() {
    std::size_t n = 0;
    // The condition adds 0 or 1, so a tween that was killed but is still listed is not counted.
    for (const RunningTween& t : AnimationSystem::Of(World::Current()).tweens())
        n += !t.finished && t.target && t.guard;
    return n;
}

void Tweens::Step(float deltaTime) {
    AnimationSystem::Of(World::Current()).StepTweens(deltaTime);
}

}  // namespace engine
