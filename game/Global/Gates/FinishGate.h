#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/physics/Collider.h>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "GAME/Scripts/Gates/BaseGate.h"
#include "Global/Gates/BreakableGate.h"

// FinishGate: a wall of glass at the end of the level. Its letter recognised within reach
// (0 < z < 30) breaks the glass and sets the scrolling speed factor to _multiplier; a gate whose
// glass is still whole absorbs every player member that touches it, and absorbing the last one
// wins the level. It listens to recognitions only, not to stroke success or failure, and does not
// switch drawing off after its use: drawing stays on until it passes z = 0.
//
// A finish gate without glass is the wall that ends every level behind its glass gates: it only
// absorbs. It asks for no letter, never switches drawing on and never listens to recognitions, so
// the letter drawn for a glass gate just before it cannot reach it. Its _multiplier is what a
// member it absorbs scores (one above the row's last glass), since it never changes the speed.
//
// Every member a whole gate absorbs adds the gate's _multiplier to the run's score.
class FinishGate : public engine::Script<FinishGate, GAME::Scripts::BaseGate> {
public:
    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("_breakableGate", _breakableGate);
        v("_multiplier", _multiplier);
    }

    float DrawActivateDistance() const override { return 30.0f; }
    // A new level's finish gates start it at the scroller's normal speed: nothing else undoes the
    // factor the last level's broken gates left behind.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsWall() const { return !_breakableGate; }
    void EnterOrExitActiveAreaProcess() override;  // a wall leaves drawing as it is

    void OnClassificationCompleted(GAME::Scripts::Data::DrawTypes draw);
    void TriggerGate();
    void OnTriggerEnter(engine::Collider& other) override;  // the absorb rule

    engine::Ref<BreakableGate> _breakableGate;  // the glass of this gate
    float _multiplier = 1.0f;                   // scrolling speed factor after the break
};
