/*
 * Ties drawing to the size of the crowd. Recognitions move the operator held by _normalizedGate, a
 * successful stroke spends the gate's use, and a player member's touch applies the operator as it
 * stands at that moment. EnterOrExitActiveAreaProcess derives the capture mode and the frame's
 * material from use and reach, so it runs again after a stroke and after a contact.
 */
#include "Global/Gates/DrawGate.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <engine/anim/Tweens.h>
#include <engine/core/Console.h>
#include <engine/core/GameObject.h>

#include "GAME/Scripts/Crowd/CrowdMember.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "Global/Crowd/CrowdManager.h"
#include "Global/Feedback/CrowdAura.h"
#include "Global/Feedback/PopupCrowdCount.h"
#include "Tools/GameSounds.h"

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;

namespace {

std::string ShortNumber(float value) {
    // %g drops trailing zeros, so an error reads 0.5 where std::to_string would give 0.500000.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

DrawGate::DrawGate() {
    // OnDrawSuccess counts strokes against this limit, so one success is all the gate takes.
    useLimit = 1;
}

void DrawGate::OnEnable() {
    listenedRecognizer_ = DrawRecognizerWithMatrix::Instance();
    listenedCapture_ = DrawController::Instance();
    if (listenedRecognizer_)
        listenedRecognizer_->OnClassificationCompleted.AddListener(this,
                                                                   &DrawGate::OnClassificationCompleted);
    if (listenedCapture_) listenedCapture_->OnDrawSuccess.AddListener(this, &DrawGate::OnDrawSuccess);
}

// Leaves the ones it joined: when the scene closes they may be gone already, and looking for them
// again would search the whole scene once for every gate.
void DrawGate::OnDisable() {
    if (listenedRecognizer_)
        listenedRecognizer_->OnClassificationCompleted.RemoveListener(this,
                                                                      &DrawGate::OnClassificationCompleted);
    if (listenedCapture_) listenedCapture_->OnDrawSuccess.RemoveListener(this, &DrawGate::OnDrawSuccess);
    // Emptied after leaving; the next OnEnable looks both up afresh.
    listenedRecognizer_.Reset();
    listenedCapture_.Reset();
}

void DrawGate::OnClassificationCompleted(DrawTypes) {
    if (!InDrawArea() || !_normalizedGate || !LetterIsForTheLevel()) return;
    DrawRecognizerWithMatrix* recognizer = DrawRecognizerWithMatrix::Instance();
    if (!recognizer) return;
    // The gate asks for its own letter: another letter drawn well is its own letter drawn badly.
    float similarity = 0.0f;
    // On a throw the error is logged and no tween starts, so the operator keeps its present value.
    try {
        similarity = recognizer->GetSimilarity(DrawType());
    } catch (const std::out_of_range& error) {
        engine::Console::LogError(gameObject().Path() + " > DrawGate: " + error.what());
        return;
    }
    // Each classification starts its own tween; one still running is left to finish.
    engine::Ref<NormalizedGate> display = _normalizedGate;
    engine::Tweens::Float(
        gameObject(), [display] { return display ? display->OperatorNormalizedValue() : 0.0f; },
        [display](float v) {
            if (display) display->SetOperatorNormalizedValue(v);
        },
        CalculateNormalizedValue(similarity), DrawController::updateInterval);
}

float DrawGate::CalculateNormalizedValue(float value) {
    // Maps 0.6 to 0.5, 0.2 to -0.5 and 0.9 to 1.25. Values outside 0 to 1 are stored as they are
    // by NormalizedGate, which clamps them when it works out the operator.
    return (value - MinDrawSimilarity) / (MaxDrawSimilarity - MinDrawSimilarity);
}

void DrawGate::OnDrawSuccess() {
    if (!InDrawArea() || !IsUseLeft() || !LetterIsForTheLevel()) return;
    // Counted before the call below, which reads IsUseLeft() to close the capture and restore the
    // frame's default material.
    useCount += 1;
    EnterOrExitActiveAreaProcess();
}

void DrawGate::EnterOrExitActiveAreaProcess() {
    BaseGate::EnterOrExitActiveAreaProcess();
    const bool open = IsUseLeft() && InDrawArea();
    // The mode sits on the shared DrawController, so each gate that runs this overwrites what
    // another gate set.
    if (DrawController* capture = DrawController::Instance()) capture->isUpdateMode = open;
    if (drawFrame) drawFrame->SetMaterial(open ? yellowMaterial.Get() : defaultMaterial.Get());
}

void DrawGate::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    auto* member = other.gameObject().GetComponent<GAME::Scripts::CrowdMember>();
    if (!member || !member->owner) return;
    CrowdManager& crowd = *member->owner;
    // The gate goes before the operator is tried, so even a refused one uses up the contact.
    SetActiveFalse();
    EnterOrExitActiveAreaProcess();
    // A refused operator changed nothing: no popup of an earlier change, no flare, no sound.
    if (!UpdateCrowdManagerCount(crowd)) return;
    // The sound follows the change in the crowd, and a change of 0 sounds as a gain.
    glyph::GameSounds::Play(crowd.lastIncrement >= 0 ? glyph::GameSounds::kGatePassUp
                                                     : glyph::GameSounds::kGatePassDown);
    ShowCrowdCountPopup(crowd);
    TriggerCrowdManagerExplosion(crowd);
}

void DrawGate::SetActiveFalse() {
    gameObject().SetActive(false);
}

bool DrawGate::UpdateCrowdManagerCount(CrowdManager& otherCrowdManager) {
    if (!_normalizedGate) return false;
    try {
        // CountAfter is worked out before UpdateCount is entered, so a throw leaves the crowd
        // untouched.
        otherCrowdManager.UpdateCount(CountAfter(
            _normalizedGate->GetOperatorType(), _normalizedGate->OperatorValue(), otherCrowdManager.Count()));
    } catch (const std::out_of_range& error) {
        // The crowd stays as it is; only a damaged level makes such an operator.
        engine::Console::LogError(gameObject().Path() + " > DrawGate: " + error.what());
        return false;
    }
    return true;
}

void DrawGate::ShowCrowdCountPopup(CrowdManager& otherCrowdManager) {
    if (otherCrowdManager.popupCrowdCount)
        otherCrowdManager.popupCrowdCount->SpawnPopupText(otherCrowdManager.lastIncrement);
}

void DrawGate::TriggerCrowdManagerExplosion(CrowdManager& otherCrowdManager) {
    if (!otherCrowdManager.crowdAura || !_normalizedGate) return;
    // Goes by the operator's sign, not by the change: x1.1 on a crowd of 5 gives 5.5, cut to 5,
    // and still sets off the increment burst.
    if (_normalizedGate->OperatorValue() > 0.0f)
        otherCrowdManager.crowdAura->TriggerIncrementExplosion();
    else
        otherCrowdManager.crowdAura->TriggerDecrementExplosion();
}

int DrawGate::CountAfter(::OperatorType type, float v, int n) {
    switch (type) {
        case ::OperatorType::SubAdd:
            // The operand is cut before the addition: 10 with -3.7 gives 7. The result may fall
            // below zero, as 5 with -8 gives -3.
            return n + static_cast<int>(std::trunc(v));
        case ::OperatorType::DivMul:
            // A crowd of 7 at 1.5 becomes 10.5, cut to 10.
            if (v >= 1.0f) return static_cast<int>(std::trunc(v * static_cast<float>(n)));
            // The negative sign means division: 7 at -2 gives 3.5, cut to 3.
            if (v <= -1.0f) return static_cast<int>(std::trunc(static_cast<float>(n) / -v));
            // NaN fails both comparisons above and ends here too.
            throw std::out_of_range("OperatorValue is not expected value:" + ShortNumber(v));
    }
    throw std::out_of_range("DrawGate: unknown operator type " + std::to_string(static_cast<int>(type)));
}
