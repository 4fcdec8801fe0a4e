#pragma once

#include <string>

#include <engine/core/Color.h>
#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/render/MeshRenderer.h>
#include <engine/text/TextMesh.h>

#include "Global/Gates/OperatorType.h"

// NormalizedGate: the operator a draw gate carries, held as a drawing quality from 0 to 1 and
// turned into a value between minValue and maxValue. It shows the operator on the gate: the text
// ("+5", "x1.5"), the panel's colour by sign, a fill bar of the quality and one of two particle
// effects.
//
// The display lives in the world beside the gate, so the panel and the bar are mesh renderers:
// the panel's own material carries its colour, and the bar is a quad one unit wide whose width
// (local x scale) is the fill amount, kept anchored at its left edge.
//
// After any change through OperatorNormalizedValue a SubAdd value is whole with magnitude at least
// 1 and a DivMul value has magnitude at least 1.1. At creation the value saved with the level is
// shown as it is.
class NormalizedGate : public engine::Script<NormalizedGate> {
public:
    template <class V>
    void Fields(V& v) {
        v("_operatorNormalizedValue", _operatorNormalizedValue);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("_operatorValue", _operatorValue);
        v("_operatorType", _operatorType);
        v("_operatorText", _operatorText);
        v("panelImage", panelImage);
        v("sliderImage", sliderImage);
        v("blueParticle", blueParticle);
        v("redParticle", redParticle);
    }

    static inline const engine::Color blueColor{0.0f, 0.6f, 1.0f, 0.95f};  // positive operator
    static inline const engine::Color redColor{1.0f, 0.0f, 0.0f, 0.95f};   // zero or negative operator
    static constexpr float kColorTweenSeconds = 0.25f;

    // Properties
    float OperatorNormalizedValue() const { return _operatorNormalizedValue; }
    // Stores v unclamped, interpolates the value with v clamped to 0..1, then snaps and redraws.
    void SetOperatorNormalizedValue(float v);
    float OperatorValue() const { return _operatorValue; }
    ::OperatorType GetOperatorType() const { return _operatorType; }

    void Awake() override;  // UpdateUI(true): the saved value, unsnapped, without a visible tween

    // The same interpolation as the setter, from the stored normalised value.
    void UpdateOperatorNormalizedValue();
    // Lifts values in the band around zero to ±1.1, truncates SubAdd values, then UpdateUI(false).
    void UpdateOperatorValue();
    // Redraws bar, panel colour (tweened over 0.25 s, or at once), particles and text. Throws
    // std::out_of_range for an operator type other than SubAdd and DivMul (after the first three).
    void UpdateUI(bool instantUpdate);

    // Whether `value` is one the operator reaches after any change and applies as it is shown: a
    // SubAdd value whole with magnitude at least 1, a DivMul value with magnitude at least 1.1 (an
    // "x1" changes nothing, and a factor between -1 and 1 is refused when the crowd arrives).
    static bool CanApply(::OperatorType type, float value);
    // The operator as the gate shows it: sign text and magnitude ("+5", "-1", "x2.5", "÷1.1").
    static std::string OperatorText(::OperatorType type, float value);
    // The colour the panel shows now (white without a panel).
    engine::Color PanelColor() const;
    // The fill amount the bar shows, 0..1.
    float SliderFill() const;

    float _operatorNormalizedValue = 0.0f;  // drawing quality, nominally 0..1, stored unclamped
    float minValue = 0.0f;                  // operator value at quality 0
    float maxValue = 1.0f;                  // operator value at quality 1
    float _operatorValue = 0.0f;            // sign gives the direction
    ::OperatorType _operatorType = ::OperatorType::SubAdd;
    engine::Ref<engine::TextMesh> _operatorText;
    engine::Ref<engine::MeshRenderer> panelImage;
    engine::Ref<engine::MeshRenderer> sliderImage;
    engine::Ref<engine::GameObject> blueParticle;  // shown while the value is positive
    engine::Ref<engine::GameObject> redParticle;   // shown while the value is zero or negative

private:
    void SetSliderFill(float amount);
    void TweenPanelColor(const engine::Color& target, float seconds);
};
