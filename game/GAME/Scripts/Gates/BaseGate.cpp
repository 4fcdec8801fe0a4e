/*
 * Connects a gate's distance and remaining uses to the stroke capture. Update watches for the gate
 * crossing either end of its reach, and EnterOrExitActiveAreaProcess then writes the capture's
 * isDraw flag. Without a DrawController, that step does nothing.
 */
#include "GAME/Scripts/Gates/BaseGate.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"

namespace GAME::Scripts {

using Draw::DrawHistogramAnalysis::DrawController;

// Returns the first problem found, or an empty string when both fields pass. Both limits are
// inclusive: 0 and 1000 are accepted, 1001 is reported.
std::string BaseGate::CheckFields() const {
    if (!Data::IsDrawType(static_cast<long long>(drawType)))
        return "drawType: " + std::to_string(static_cast<long long>(drawType)) + " is not a letter (0 to " +
               std::to_string(Data::kDrawTypeCount - 1) + ": V, I, Z, O, S)";
    if (useLimit < 0 || useLimit > 1000)
        return "useLimit: " + std::to_string(useLimit) + " is outside 0 to 1000";
    return "";
}

bool BaseGate::InDrawArea() const {
    const float z = transform().position().z;
    return z > 0.0f && z < DrawActivateDistance();
}

bool BaseGate::LetterIsForTheLevel() {
    const DrawController* capture = DrawController::Instance();
    return !capture || !capture->IsLetterOnDrawPad();
}

void BaseGate::SetDrawType(GAME::Scripts::Data::DrawTypes type) {
    drawType = type;
    UpdateDrawType();
}

void BaseGate::Awake() {
    UpdateDrawType();
}

void BaseGate::Update() {
    const bool active = InDrawArea();
    if (active == lastDrawActive) return;
    // Stored before the call, so each crossing is handled once; starting from false, a gate
    // already within reach counts as a crossing.
    lastDrawActive = active;
    EnterOrExitActiveAreaProcess();
}

void BaseGate::EnterOrExitActiveAreaProcess() {
    if (DrawController* capture = DrawController::Instance()) capture->isDraw = IsUseLeft() && InDrawArea();
}

void BaseGate::UpdateDrawType() {
    if (_text) _text->text = ToString(drawType);
}

}  // namespace GAME::Scripts
