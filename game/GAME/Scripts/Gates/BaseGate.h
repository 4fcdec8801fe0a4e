#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/text/TextMesh.h>

#include "GAME/Scripts/Data/DrawTypes.h"

// BaseGate: what every gate shares — the letter it asks for (shown on its text), how many
// successful drawings it accepts, and switching the stroke capture on while it is within reach.
// Its reach is 0 < z < DrawActivateDistance() with z its world z, the distance ahead of the
// player's crowd; both bounds are strict. Every frame it compares that with the last check and
// re-runs EnterOrExitActiveAreaProcess on a change: when it comes within reach and when it passes
// z = 0.
//
// Derived gates call Awake() and Update() of this class when they override them.
namespace GAME::Scripts {

class BaseGate : public engine::Behaviour {
public:
    bool IsUseLeft() const { return useCount < useLimit; }
    bool InDrawArea() const;
    // Whether the capture's letter is the level's to take: one drawn on a screen's drawing pad (the
    // teach screen over the main menu) is that screen's, even with a gate within reach behind it.
    static bool LetterIsForTheLevel();
    GAME::Scripts::Data::DrawTypes DrawType() const { return drawType; }
    void SetDrawType(GAME::Scripts::Data::DrawTypes type);

    virtual float DrawActivateDistance() const = 0;
    std::string CheckFields() const override;
    void Awake() override;   // UpdateDrawType()
    void Update() override;  // the reach check
    // Drawing input on while within reach and a use is left, off otherwise.
    virtual void EnterOrExitActiveAreaProcess();

    void UpdateDrawType();  // the text shows the letter's name

    int useLimit = 1;  // successful drawings the gate accepts
    int useCount = 0;  // successful drawings so far
    GAME::Scripts::Data::DrawTypes drawType = GAME::Scripts::Data::DrawTypes::V;
    engine::Ref<engine::TextMesh> _text;  // shows the letter
    bool lastDrawActive = false;          // within reach at the last check

protected:
    BaseGate() = default;
    BaseGate(const BaseGate&) = default;
    template <class V>
    void BaseFields(V& v) {
        v("useLimit", useLimit);
        v("useCount", useCount);
        v("drawType", drawType);
        v("_text", _text);
        v("lastDrawActive", lastDrawActive);
    }
};

}  // namespace GAME::Scripts
