#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/physics/Collider.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "GAME/Scripts/Gates/BaseGate.h"
#include "Global/Gates/NormalizedGate.h"
#include "Global/Gates/OperatorType.h"

class CrowdManager;

// DrawGate: the gate that changes the crowd. While it is within reach (0 < z < 40) and unused it
// switches the stroke capture on in update mode and frames itself in yellow; every recognition
// then tweens its operator toward the score of the gate's own letter in that recognition (0.4 → 0,
// 0.8 → 1), whichever letter won it, and the finished stroke locks the operator. The first player member to
// touch it applies the operator to that member's crowd and the gate disappears.
//
// The gate reads a score only inside the recogniser's announcement, so a capture the recogniser
// refused (nothing drawn: no announcement) never moves it with the results of an earlier stroke.
class DrawGate : public engine::Script<DrawGate, GAME::Scripts::BaseGate> {
public:
    DrawGate();
    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("_normalizedGate", _normalizedGate);
        v("drawFrame", drawFrame);
        v("yellowMaterial", yellowMaterial);
        v("defaultMaterial", defaultMaterial);
    }

    static constexpr float MinDrawSimilarity = 0.4f;
    static constexpr float MaxDrawSimilarity = 0.8f;

    float DrawActivateDistance() const override { return 40.0f; }
    void OnEnable() override;
    void OnDisable() override;

    // Recognition and strokes
    void OnClassificationCompleted(GAME::Scripts::Data::DrawTypes recognised);
    static float CalculateNormalizedValue(float value);  // not clamped
    void OnDrawSuccess();
    void EnterOrExitActiveAreaProcess() override;

    // The first player member to touch the gate applies the operator to its crowd; the gate goes.
    void OnTriggerEnter(engine::Collider& other) override;
    void SetActiveFalse();
    // False when the operator was refused (logged) and the crowd left as it was: the contact ends.
    bool UpdateCrowdManagerCount(CrowdManager& otherCrowdManager);
    void ShowCrowdCountPopup(CrowdManager& otherCrowdManager);
    void TriggerCrowdManagerExplosion(CrowdManager& otherCrowdManager);

    // The crowd's size after the operator: n + v for SubAdd; v × n or n ÷ −v for DivMul, in single
    // precision and truncated toward zero. Throws std::out_of_range for a DivMul value in (−1, 1)
    // ("OperatorValue is not expected value:" and the value) and for an unknown type.
    static int CountAfter(::OperatorType type, float v, int n);

    engine::Ref<NormalizedGate> _normalizedGate;   // the operator
    engine::Ref<engine::MeshRenderer> drawFrame;   // frames the drawing area
    engine::Ref<engine::Material> yellowMaterial;  // the frame while drawing is on
    engine::Ref<engine::Material> defaultMaterial;
};
