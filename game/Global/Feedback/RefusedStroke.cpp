/*
 * Answers a refused stroke by copying the brush with the stroke's points, placing the label, and
 * starting a Show routine that blinks, fades and destroys the copy. A further refusal destroys the
 * earlier copy and starts a routine of its own. The _showing counter tells the older routine that
 * it has been overtaken, so the label belongs to the latest one. OnDrawFailed must store the new
 * copy in _copy before Show runs, as Show takes its reference from there.
 */
#include "Global/Feedback/RefusedStroke.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/render/Camera.h>
#include <engine/render/LineRenderer.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"

namespace {

using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;

constexpr int kDefaultLayer = 0;
constexpr float kBlinkSeconds = 0.075f;
const engine::Color kFlash{1.0f, 0.35f, 0.3f, 1.0f};

void SetLineColor(engine::LineRenderer& line, engine::Color color) {
    line.startColor = line.endColor = color;
}

}  // namespace

void RefusedStroke::OnEnable() {
    if (DrawController* capture = DrawController::Instance())
        capture->OnDrawFailed.AddListener(this, &RefusedStroke::OnDrawFailed);
}

void RefusedStroke::OnDisable() {
    if (DrawController* capture = DrawController::Instance())
        capture->OnDrawFailed.RemoveListener(this, &RefusedStroke::OnDrawFailed);
}

void RefusedStroke::OnDrawFailed() {
    DrawController* capture = DrawController::Instance();
    const engine::LineRenderer* line = capture ? capture->currentLineRenderer.Get() : nullptr;
    // Without a line to measure or a main camera, the label goes by the pointer instead.
    glm::vec2 top = engine::Input::mousePosition();
    if (_copy) engine::Destroy(*_copy);
    _copy = {};
    if (line && capture->brush && line->positionCount() > 0) {
        engine::GameObject& copy = engine::Instantiate(*capture->brush);
        copy.SetLayer(kDefaultLayer);
        if (auto* shown = copy.GetComponentInChildren<engine::LineRenderer>(true)) {
            shown->gameObject().SetLayer(kDefaultLayer);
            shown->SetPositions(line->GetPositions());
        }
        _copy = &copy;
        if (const engine::Camera* main = engine::Camera::main()) {
            // Opposite extremes let the first point replace both corners; positionCount() > 0
            // above means there is one.
            top = glm::vec2(std::numeric_limits<float>::lowest());
            glm::vec2 low(std::numeric_limits<float>::max());
            for (const glm::vec3& point : line->WorldPositions()) {
                const glm::vec2 screen(main->WorldToScreenPoint(point));
                top.y = std::max(top.y, screen.y);
                low = glm::min(low, screen);
                top.x = std::max(top.x, screen.x);
            }
            // The label is centred over the stroke: x from 200 to 400 gives 300, with y left at
            // the largest one found.
            top.x = (low.x + top.x) * 0.5f;
        }
    }
    PlaceLabel(top);
    StartRoutine(Show());
}

void RefusedStroke::PlaceLabel(const glm::vec2& screenTop) {
    if (!label) return;
    label->gameObject().SetActive(true);
    // An earlier fade may have left the label nearly transparent.
    label->color.a = 1.0f;
    engine::RectTransform* rect = label->rectTransform();
    const engine::Canvas* canvas = nullptr;
    for (engine::Transform* t = &label->transform(); t && !canvas; t = t->parent())
        canvas = t->gameObject().GetComponent<engine::Canvas>();
    if (!rect || !canvas) return;
    // Pixels become canvas units: at scale 2 a top of (400, 600) gives (200, 300), then 336 with
    // LabelRise. The floor avoids a division by zero.
    const float scale = std::max(canvas->scaleFactor(), 1e-6f);
    const engine::Rect screen = canvas->rect();
    glm::vec2 at = screenTop / scale + glm::vec2(0.0f, LabelRise);
    // Kept on screen whole: a stroke at the top edge gets its label just below the edge.
    const glm::vec2 half = rect->sizeDelta * 0.5f;
    // The inner max keeps the upper bound from falling below the lower one when the label is
    // larger than the canvas.
    at = glm::clamp(at, screen.min + half, glm::max(screen.min + half, screen.max - half));
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.5f);
    rect->anchoredPosition = at;
}

engine::Routine RefusedStroke::Show() {
    const int mine = ++_showing;
    const engine::Ref<engine::GameObject> copy = _copy;
    engine::LineRenderer* line = copy ? copy->GetComponentInChildren<engine::LineRenderer>(true) : nullptr;
    // Read before the first blink, which overwrites it.
    const engine::Color base = line ? line->startColor : engine::Color::White();
    // At 0.3 s this makes four steps: flash, base, flash, base.
    for (float t = 0.0f; t < FlashSeconds; t += kBlinkSeconds) {
        if (copy && line) SetLineColor(*line, static_cast<int>(t / kBlinkSeconds) % 2 ? base : kFlash);
        co_await engine::RealSeconds(kBlinkSeconds);
    }
    const float started = engine::Time::unscaledTime();
    for (;;) {
        // Runs from 1 down to 0: 0.15 s into a 0.6 s fade leaves 0.75.
        const float left = 1.0f - (engine::Time::unscaledTime() - started) / std::max(FadeSeconds, 1e-3f);
        // An overtaken routine stops here, or it would keep dimming the label the newer one has
        // just shown.
        if (left <= 0.0f || mine != _showing) break;
        if (copy && line) SetLineColor(*line, engine::Color{kFlash.r, kFlash.g, kFlash.b, kFlash.a * left});
        if (label) label->color.a = left;
        co_await engine::NextFrame();
    }
    if (copy) engine::Destroy(*copy);
    if (mine == _showing && label) label->gameObject().SetActive(false);
}
