/*
 * Gives a gate two outcomes: its letter breaks the glass and changes the scrolling speed, or the
 * crowd runs into it and loses members for score. The glass's broken flag links the two, because
 * OnTriggerEnter absorbs nobody once it is set. A gate without glass has the second outcome alone.
 */
#include "Global/Gates/FinishGate.h"

#include <string>

#include <engine/core/GameObject.h>

#include "GAME/Scripts/Crowd/CrowdMember.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "GAME/Scripts/Run/GameController.h"
#include "Global/Crowd/CrowdManager.h"
#include "Global/Scene/MoveZ.h"
#include "KelvoStandardUtils/Scripts/Core/FloatText.h"

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;

using KelvoStandardUtils::Scripts::Core::FloatText;

// The multiplier is the scrolling speed after the break: beyond a hundred the track leaves in a
// frame and the crowd's world placement stops being a number.
std::string FinishGate::CheckFields() const {
    if (std::string problem = BaseGate::CheckFields(); !problem.empty()) return problem;
    // Written as a negated range so that NaN, which fails both comparisons, is reported as well.
    if (!(_multiplier >= 0.0f && _multiplier <= 100.0f))
        return "_multiplier: " + FloatText(_multiplier) + " is outside 0 to 100";
    return "";
}

void FinishGate::Awake() {
    BaseGate::Awake();
    if (MoveZ* scroller = MoveZ::Instance()) scroller->RestoreMultiplierDefault();
}

void FinishGate::OnEnable() {
    if (IsWall()) return;
    if (DrawRecognizerWithMatrix* recognizer = DrawRecognizerWithMatrix::Instance())
        recognizer->OnClassificationCompleted.AddListener(this, &FinishGate::OnClassificationCompleted);
}

void FinishGate::OnDisable() {
    if (DrawRecognizerWithMatrix* recognizer = DrawRecognizerWithMatrix::Instance())
        recognizer->OnClassificationCompleted.RemoveListener(this, &FinishGate::OnClassificationCompleted);
}

void FinishGate::EnterOrExitActiveAreaProcess() {
    if (!IsWall()) BaseGate::EnterOrExitActiveAreaProcess();
}

void FinishGate::OnClassificationCompleted(DrawTypes draw) {
    // The gate's letter must win the recognition; a good score behind another letter does not
    // count.
    if (!IsWall() && InDrawArea() && draw == DrawType() && LetterIsForTheLevel()) TriggerGate();
}

void FinishGate::TriggerGate() {
    if (MoveZ* scroller = MoveZ::Instance()) scroller->SetMultiplier(_multiplier);
    // A repeated recognition within reach sets the same speed factor again, while BreakGlass
    // ignores the second call.
    if (_breakableGate) _breakableGate->BreakGlass();
    useCount += 1;
}

void FinishGate::OnTriggerEnter(engine::Collider& other) {
    if (_breakableGate && _breakableGate->IsBreaked()) return;
    if (!other.gameObject().CompareTag("Player")) return;
    auto* member = other.gameObject().GetComponent<GAME::Scripts::CrowdMember>();
    // A member without an owner has no crowd to lose it from, so it is ignored.
    if (!member || !member->owner) return;
    CrowdManager& crowd = *member->owner;
    crowd.Kill(*member);
    GAME::Scripts::GameController* controller = GAME::Scripts::GameController::Instance();
    // Added before Success(), so the last member's points are handed over before the win is
    // announced.
    if (controller) controller->AddToScore(_multiplier);
    if (crowd.Count() == 0 && controller) controller->Success();
}
