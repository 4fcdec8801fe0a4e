#include "engine/anim/Tweens.h"

#include <cstdint>
#include <memory>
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

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float s) {
    return a + (b - a) * s;
}
float Lerp(float a, float b, float s) {
    return a + (b - a) * s;
}
Color Lerp(const Color& a, const Color& b, float s) {
    return {Lerp(a.r, b.r, s), Lerp(a.g, b.g, s), Lerp(a.b, b.b, s), Lerp(a.a, b.a, s)};
}

// One tween of a value of type T on `component`: `get` reads the start, `set` writes each step.
template <class T, class Get, class Set>
TweenId Make(Component& component, Get get, Set set, const T& to, float duration,
             const TweenOptions& options) {
    auto from = std::make_shared<T>();
    RunningTween tween;
    tween.target = Ref<GameObject>(component.gameObject());
    tween.guard = Ref<Object>(&component);
    tween.duration = duration;
    tween.begin = [from, get] { *from = get(); };
    tween.apply = [from, set, to](float share) { set(Lerp(*from, to, share)); };
    return AnimationSystem::Of(World::Current()).Add(std::move(tween), options);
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

}  // namespace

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
    return t;
}

TweenId Tweens::Float(GameObject& target, std::function<float()> get, std::function<void(float)> set,
                      float to, float duration, TweenOptions options) {
    return Make<float>(target.transform(), std::move(get), std::move(set), to, duration, options);
}

TweenId Tweens::Move(Transform& transform, const glm::vec3& to, float duration, TweenSpace space,
                     TweenOptions options) {
    Transform* t = &transform;  // the guard keeps it: the tween dies before it does
    return Make<glm::vec3>(
        transform, [t, space] { return PositionIn(*t, space); },
        [t, space](const glm::vec3& p) { SetPositionIn(*t, space, p); }, to, duration, options);
}

TweenId Tweens::MoveAxis(Transform& transform, int axis, float to, float duration, TweenSpace space,
                         TweenOptions options) {
    Transform* t = &transform;
    const int a = axis < 0 ? 0 : axis > 2 ? 2 : axis;
    return Make<float>(
        transform, [t, space, a] { return PositionIn(*t, space)[a]; },
        [t, space, a](float v) {
            glm::vec3 p = PositionIn(*t, space);
            p[a] = v;
            SetPositionIn(*t, space, p);
        },
        to, duration, options);
}

TweenId Tweens::Scale(Transform& transform, const glm::vec3& to, float duration, TweenOptions options) {
    Transform* t = &transform;
    return Make<glm::vec3>(
        transform, [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); }, to,
        duration, options);
}

TweenId Tweens::Scale(Transform& transform, float uniform, float duration, TweenOptions options) {
    return Scale(transform, glm::vec3(uniform), duration, std::move(options));
}

TweenId Tweens::ColorTo(MeshRenderer& renderer, const Color& to, float duration, TweenOptions options) {
    MeshRenderer* r = &renderer;
    return Make<Color>(
        renderer, [r] { return r->material()->color; }, [r](const Color& c) { r->material()->color = c; }, to,
        duration, options);
}

TweenId Tweens::ColorTo(Graphic& graphic, const Color& to, float duration, TweenOptions options) {
    Graphic* g = &graphic;
    return Make<Color>(
        graphic, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, to, duration, options);
}

TweenId Tweens::ColorTo(TextMesh& text, const Color& to, float duration, TweenOptions options) {
    TextMesh* m = &text;
    return Make<Color>(
        text, [m] { return m->color; }, [m](const Color& c) { m->color = c; }, to, duration, options);
}

TweenId Tweens::Fade(MeshRenderer& renderer, float alpha, float duration, TweenOptions options) {
    MeshRenderer* r = &renderer;
    return Make<float>(
        renderer, [r] { return r->material()->color.a; }, [r](float a) { r->material()->color.a = a; }, alpha,
        duration, options);
}

TweenId Tweens::Fade(Graphic& graphic, float alpha, float duration, TweenOptions options) {
    Graphic* g = &graphic;
    return Make<float>(
        graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration, options);
}

TweenId Tweens::Fade(TextMesh& text, float alpha, float duration, TweenOptions options) {
    TextMesh* m = &text;
    return Make<float>(
        text, [m] { return m->color.a; }, [m](float a) { m->color.a = a; }, alpha, duration, options);
}

void Tweens::Kill(TweenId id) {
    for (RunningTween& t : AnimationSystem::Of(World::Current()).tweens())
        if (t.id == id) t.finished = true;
}

void Tweens::Kill(const GameObject& target) {
    for (RunningTween& t : AnimationSystem::Of(World::Current()).tweens())
        if (t.target.Get() == &target) t.finished = true;
}

bool Tweens::IsActive(TweenId id) {
    for (const RunningTween& t : AnimationSystem::Of(World::Current()).tweens())
        if (t.id == id) return !t.finished && t.target && t.guard;
    return false;
}

std::size_t Tweens::Count() {
    std::size_t n = 0;
    for (const RunningTween& t : AnimationSystem::Of(World::Current()).tweens())
        n += !t.finished && t.target && t.guard;
    return n;
}

void Tweens::Step(float deltaTime) {
    AnimationSystem::Of(World::Current()).StepTweens(deltaTime);
}

}  // namespace engine
