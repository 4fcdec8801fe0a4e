/*
 * Steps the player through a fixed run of letter drawings and turns each accepted stroke capture
 * into a lesson. One counter, _step, drives it all: the letter, the sample number, the texts and
 * the progress marks are derived from it. Open resets the counter and activates the object;
 * OnEnable then borrows the shared DrawController, whose success and failure events move the run
 * on or ask again, and OnDisable gives it back. Separately, LateUpdate realigns the pad picture
 * with the drawing camera's view.
 */
#include "Tools/TeachLettersScreen.h"

#include <algorithm>
#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/physics/Physics.h>
#include <engine/ui/RectTransform.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"

namespace glyph {
namespace {

using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;

}  // namespace

TeachLettersScreen::TeachLettersScreen() {
    Invokable("Open", &TeachLettersScreen::Open);
    Invokable("Close", &TeachLettersScreen::Close);
}

// With two samples per letter, steps 0 and 1 give letter 0, steps 2 and 3 letter 1. The clamp
// keeps a finished run (_step == kSteps) on the last letter instead of one past the end.
TeachLettersScreen::DrawTypes TeachLettersScreen::Letter() const {
    const int letter = std::min(_step, kSteps - 1) / TaughtLetters::kSamplesPerLetter;
    return static_cast<DrawTypes>(letter);
}

void TeachLettersScreen::Open() {
    _step = 0;
    // Activating an object that is already active runs no OnEnable, so a restart has to refresh
    // the texts itself.
    if (gameObject().activeSelf()) {
        Show(kAskHint);
        return;
    }
    gameObject().SetActive(true);
}

void TeachLettersScreen::Close() {
    gameObject().SetActive(false);
}

void TeachLettersScreen::OnEnable() {
    Show(kAskHint);
    DrawController* capture = DrawController::Instance();
    if (!capture) return;
    // Both flags are saved before they are overwritten below, since OnDisable restores them from
    // here.
    _captureWasOn = capture->isDraw;
    _captureWasUpdating = capture->isUpdateMode;
    // A template is the whole letter: the capture the stroke capture accepts as a letter, after
    // every stroke the player wrote it with.
    capture->isDraw = true;
    capture->isUpdateMode = false;
    capture->OnDrawSuccess.AddListener(this, &TeachLettersScreen::OnDrawSuccess);
    capture->OnDrawFailed.AddListener(this, &TeachLettersScreen::OnDrawFailed);
    _listening = true;
}

void TeachLettersScreen::OnDisable() {
    // Stays false when OnEnable found no controller, so flags that were never saved are not
    // written back.
    if (!_listening) return;
    _listening = false;
    DrawController* capture = DrawController::Instance();
    if (!capture) return;
    capture->OnDrawSuccess.RemoveListener(this, &TeachLettersScreen::OnDrawSuccess);
    capture->OnDrawFailed.RemoveListener(this, &TeachLettersScreen::OnDrawFailed);
    capture->isDraw = _captureWasOn;
    capture->isUpdateMode = _captureWasUpdating;
}

void TeachLettersScreen::LateUpdate() {
    PlacePadView();
}

void TeachLettersScreen::OnDrawSuccess() {
    DrawController* drawing = DrawController::Instance();
    const engine::Texture2D* capture = drawing ? drawing->Drawed() : nullptr;
    // The capture stays on after the last drawing, so further strokes still arrive here and are
    // dropped.
    if (!capture || _step >= kSteps) return;
    if (!taughtLetters) taughtLetters = engine::Find<TaughtLetters>();
    TaughtLetters* taught = taughtLetters.Get();
    const int sample = _step % TaughtLetters::kSamplesPerLetter;
    const TaughtLetters::Lesson lesson =
        taught ? taught->Teach(Letter(), sample, *capture) : TaughtLetters::Lesson::Refused;
    // _step is left alone, so the same letter and sample are asked for again.
    if (lesson == TaughtLetters::Lesson::Refused) {
        Show(kNoInkHint);
        return;
    }
    // Advance first: Show reads _step, and after the last drawing it replaces the hint with the
    // closing text.
    ++_step;
    Show(lesson == TaughtLetters::Lesson::AlreadyRead ? kKnownHint : kAskHint);
}

void TeachLettersScreen::OnDrawFailed() {
    if (_step < kSteps) Show(kRefusedHint);
}

// At step 3 this shows "2 of 2" and lights marks 0 to 2.
void TeachLettersScreen::Show(const char* hint) {
    const bool done = _step >= kSteps;
    if (letterText) letterText->text = done ? kDoneLetter : ToString(Letter());
    if (stepText)
        stepText->text = done ? ""
                              : std::to_string(_step % TaughtLetters::kSamplesPerLetter + 1) + " of " +
                                    std::to_string(TaughtLetters::kSamplesPerLetter);
    if (hintText) hintText->text = done ? kDoneHint : hint;
    if (closeLabel) closeLabel->text = done ? "DONE" : "CANCEL";
    for (std::size_t k = 0; k < progress.size(); ++k)
        if (engine::Image* mark = progress[k].Get())
            mark->color = static_cast<int>(k) < _step ? markLit : markDim;
}

// The drawing camera sees a rectangle of the draw surface; the main camera shows that rectangle
// somewhere on screen. padView is put exactly there, so a point of the stroke shows where the
// finger drew it.
void TeachLettersScreen::PlacePadView() {
    engine::Image* view = padView.Get();
    const engine::Camera* drawing = drawingCamera.Get();
    const engine::Camera* main = engine::Camera::main();
    if (!view || !drawing || !main) return;
    engine::RaycastHit hit;
    // The centre ray finds the depth of the draw surface; without a hit, padView keeps its last
    // place.
    if (!engine::Physics::Raycast(drawing->ViewportPointToRay({0.5f, 0.5f}), hit)) return;
    const engine::Transform& eye = drawing->gameObject().transform();
    // Half extents, as orthographicSize is half the view's height.
    const glm::vec3 right = eye.right() * drawing->orthographicSize * drawing->aspect();
    const glm::vec3 up = eye.up() * drawing->orthographicSize;
    const glm::vec2 low(main->WorldToScreenPoint(hit.point - right - up));
    const glm::vec2 high(main->WorldToScreenPoint(hit.point + right + up));
    engine::RectTransform* rect = view->rectTransform();
    const engine::RectTransform* parent =
        rect ? dynamic_cast<const engine::RectTransform*>(rect->parent()) : nullptr;
    if (!rect || !parent) return;
    const engine::Rect area = parent->ScreenRect();
    const glm::vec2 scale = parent->ScreenScale();
    // Anchors and pivot at the parent's lower-left corner make anchoredPosition a plain offset
    // from it.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
    // Screen pixels become parent units: a left edge at 100, parent at 20 and scale 2 give 40. min
    // and abs keep the rectangle valid if the main camera shows the corners swapped.
    rect->anchoredPosition = (glm::min(low, high) - area.min) / scale;
    rect->sizeDelta = glm::abs(high - low) / scale;
}

}  // namespace glyph
