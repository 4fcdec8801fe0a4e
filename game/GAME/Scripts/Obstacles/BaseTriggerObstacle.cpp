/*
 * Reacts to the recognizer's letter and to the capture's success and failure events while the
 * obstacle is enabled. Each handler first checks reach, remaining uses and whether the letter
 * belongs to the level, so an obstacle that is out of reach or used up stays silent. A matching
 * letter spends a use, triggers the obstacle and flashes the frame.
 */
#include "GAME/Scripts/Obstacles/BaseTriggerObstacle.h"

#include <engine/core/Time.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"

namespace GAME::Scripts::Obstacles {

using Data::DrawTypes;
using Draw::DrawHistogramAnalysis::DrawController;
using Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;

void BaseTriggerObstacle::OnEnable() {
    if (DrawRecognizerWithMatrix* recognizer = DrawRecognizerWithMatrix::Instance())
        recognizer->OnClassificationCompleted.AddListener(this,
                                                          &BaseTriggerObstacle::OnClassificationCompleted);
    if (DrawController* capture = DrawController::Instance()) {
        capture->OnDrawFailed.AddListener(this, &BaseTriggerObstacle::OnDrawFailed);
        capture->OnDrawSuccess.AddListener(this, &BaseTriggerObstacle::OnDrawSuccess);
    }
}

// Mirrors OnEnable pair by pair. Both instances are looked up again and checked, since either may
// be absent by now.
void BaseTriggerObstacle::OnDisable() {
    if (DrawRecognizerWithMatrix* recognizer = DrawRecognizerWithMatrix::Instance())
        recognizer->OnClassificationCompleted.RemoveListener(this,
                                                             &BaseTriggerObstacle::OnClassificationCompleted);
    if (DrawController* capture = DrawController::Instance()) {
        capture->OnDrawFailed.RemoveListener(this, &BaseTriggerObstacle::OnDrawFailed);
        capture->OnDrawSuccess.RemoveListener(this, &BaseTriggerObstacle::OnDrawSuccess);
    }
}

void BaseTriggerObstacle::OnClassificationCompleted(DrawTypes draw) {
    if (!InDrawArea() || !IsUseLeft() || !LetterIsForTheLevel()) return;
    // A wrong letter returns before the count, so it costs no use and the player can try again.
    if (draw != DrawType()) {
        Flash(redMaterial, defaultMaterial);
        return;
    }
    // Counted before the flash, because the flash picks its final colour from IsUseLeft. With
    // useLimit 1, useCount goes from 0 to 1, no use is left and the frame ends green; with
    // useLimit 2 it would return to defaultMaterial after the first success.
    useCount += 1;
    TriggerObstacle();
    // The frame stays green once the obstacle is used up.
    Flash(greenMaterial, IsUseLeft() ? defaultMaterial : greenMaterial);
}

void BaseTriggerObstacle::OnDrawSuccess() {
    // Inside this guard, the base version of the call can only set isDraw to true.
    if (InDrawArea() && IsUseLeft() && LetterIsForTheLevel()) EnterOrExitActiveAreaProcess();
}

void BaseTriggerObstacle::OnDrawFailed() {
    if (InDrawArea() && IsUseLeft() && LetterIsForTheLevel()) Flash(redMaterial, defaultMaterial);
}

// The materials are taken by value because the routine outlives the call that starts it;
// references could dangle after the wait. At a time scale of 0.2 it waits 0.1 game seconds, which
// is 0.5 real seconds.
engine::Routine BaseTriggerObstacle::ChangeFrameColorCoroutine(engine::Ref<engine::Material> firsColor,
                                                               engine::Ref<engine::Material> secondColor) {
    if (drawFrame) drawFrame->SetMaterial(firsColor.Get());
    // Scaled by the time scale so that the flash lasts half a second of real time.
    co_await engine::Seconds(0.5f * engine::Time::timeScale());
    if (drawFrame) drawFrame->SetMaterial(secondColor.Get());
}

void BaseTriggerObstacle::Flash(const engine::Ref<engine::Material>& first,
                                const engine::Ref<engine::Material>& second) {
    StartRoutine(ChangeFrameColorCoroutine(first, second));
}

}  // namespace GAME::Scripts::Obstacles
