/*
 * Works the hint out afresh on enable and in each LateUpdate: one scan over the gates picks the
 * one to show, then label and pill are written where they differ from what they hold. Nothing is
 * remembered between frames, so a gate that is used up or leaves reach drops out at the next
 * refresh.
 */
#include "Tools/DrawHint.h"

#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "GAME/Scripts/Gates/BaseGate.h"
#include "Global/Gates/FinishGate.h"

namespace glyph {

void DrawHint::OnEnable() {
    Refresh();
}

void DrawHint::LateUpdate() {
    Refresh();
}

void DrawHint::Refresh() {
    const GAME::Scripts::BaseGate* nearest = nullptr;
    for (const GAME::Scripts::BaseGate* gate : engine::FindAll<GAME::Scripts::BaseGate>()) {
        if (!gate->InDrawArea() || !gate->IsUseLeft()) continue;
        // A finish gate has two more ways to drop out: it is a wall, or its breakable gate is
        // already broken.
        if (const auto* finish = dynamic_cast<const FinishGate*>(gate))
            if (finish->IsWall() || finish->_breakableGate->IsBreaked()) continue;
        // The smallest z wins, so of gates at 12 and 20 the one at 12 is shown; on a tie the first
        // found stays.
        if (!nearest || gate->transform().position().z < nearest->transform().position().z) nearest = gate;
    }
    const std::string text = nearest ? prefix + ToString(nearest->DrawType()) : std::string();
    if (label && label->text != text) label->text = text;
    if (pill && pill->activeSelf() != (nearest != nullptr)) pill->SetActive(nearest != nullptr);
}

}  // namespace glyph
