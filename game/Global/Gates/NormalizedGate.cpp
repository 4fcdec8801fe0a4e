#include "Global/Gates/NormalizedGate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <engine/anim/Tweens.h>
#include <engine/core/Console.h>
#include <engine/core/Transform.h>

namespace {

// At most two significant digits, as the gate has always shown its number ("1", "1.1", "3.1",
// "12"). Two digits cannot hold 100 or more without an exponent ("1E+02"), which no player reads
// as a hundred: such magnitudes show as the whole number they are.
std::string TwoDigits(float magnitude) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2g", static_cast<double>(magnitude));
    if (std::string(text).find('e') == std::string::npos) return text;
    if (magnitude >= 1.0f) return std::to_string(std::llround(magnitude));
    return text;
}

}  // namespace

void NormalizedGate::SetOperatorNormalizedValue(float v) {
    _operatorNormalizedValue = v;
    UpdateOperatorNormalizedValue();
}

void NormalizedGate::Awake() {
    try {
        UpdateUI(true);
    } catch (const std::out_of_range& error) {
        // Only a damaged level file gets here; the gate stays, showing no operator.
        engine::Console::LogError(gameObject().Path() + " > NormalizedGate._operatorType: " + error.what());
    }
}

void NormalizedGate::UpdateOperatorNormalizedValue() {
    _operatorValue = minValue + (maxValue - minValue) * std::clamp(_operatorNormalizedValue, 0.0f, 1.0f);
    UpdateOperatorValue();
}

void NormalizedGate::UpdateOperatorValue() {
    float v = _operatorValue;
    if (v >= 0.0f && v <= 1.1f)
        v = 1.1f;
    else if (v >= -1.1f && v < 0.0f)
        v = -1.1f;
    _operatorValue = v;
    if (_operatorType == ::OperatorType::SubAdd) _operatorValue = std::trunc(v);
    UpdateUI(false);
}

void NormalizedGate::UpdateUI(bool instantUpdate) {
    SetSliderFill(_operatorNormalizedValue);
    const engine::Color target = _operatorValue > 0.0f ? blueColor : redColor;
    if (panelImage && PanelColor() != target)
        TweenPanelColor(target, instantUpdate ? 0.0f : kColorTweenSeconds);
    if (blueParticle) blueParticle->SetActive(_operatorValue > 0.0f);
    if (redParticle) redParticle->SetActive(_operatorValue <= 0.0f);
    if (_operatorType != ::OperatorType::SubAdd && _operatorType != ::OperatorType::DivMul)
        throw std::out_of_range("NormalizedGate: unknown operator type " +
                                std::to_string(static_cast<int>(_operatorType)));
    if (_operatorText) _operatorText->text = OperatorText(_operatorType, _operatorValue);
}

bool NormalizedGate::CanApply(::OperatorType type, float value) {
    if (!std::isfinite(value)) return false;
    switch (type) {
        case ::OperatorType::SubAdd:
            return value == std::trunc(value) && std::fabs(value) >= 1.0f;
        case ::OperatorType::DivMul:
            return std::fabs(value) >= 1.1f;
    }
    return false;
}

std::string NormalizedGate::OperatorText(::OperatorType type, float value) {
    const bool positive = value >= 0.0f;
    const char* sign = type == ::OperatorType::SubAdd ? (positive ? "+" : "-") : (positive ? "x" : "÷");
    return sign + TwoDigits(std::fabs(value));
}

engine::Color NormalizedGate::PanelColor() const {
    if (!panelImage) return engine::Color::White();
    return panelImage->material() ? panelImage->material()->color : engine::Color::White();
}

float NormalizedGate::SliderFill() const {
    return sliderImage ? sliderImage->transform().localScale().x : 0.0f;
}

void NormalizedGate::SetSliderFill(float amount) {
    if (!sliderImage) return;
    const float fill = std::clamp(amount, 0.0f, 1.0f);
    engine::Transform& bar = sliderImage->transform();
    glm::vec3 scale = bar.localScale();
    glm::vec3 position = bar.localPosition();
    scale.x = fill;
    position.x = -0.5f + fill * 0.5f;  // the bar grows from its left edge
    bar.SetLocalScale(scale);
    bar.SetLocalPosition(position);
}

void NormalizedGate::TweenPanelColor(const engine::Color& target, float seconds) {
    // A tween of no length would still wait for the next tween step: the panel of a gate just
    // created shows its colour in its first frame.
    if (seconds <= 0.0f) {
        panelImage->material()->color = target;
        return;
    }
    engine::Tweens::ColorTo(*panelImage, target, seconds);
}
