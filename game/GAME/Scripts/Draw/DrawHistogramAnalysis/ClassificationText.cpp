#include "GAME/Scripts/Draw/DrawHistogramAnalysis/ClassificationText.h"

#include <cstdio>
#include <stdexcept>

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramAnalysisController.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"

namespace GAME::Scripts::Draw::DrawHistogramAnalysis {
namespace {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawMatrixData;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;

constexpr const char* kLineBreak = "\n";
constexpr const char* kInk = "<color=red>1</color=red>";

// Seconds as milliseconds with exactly three decimals ("0.000"), then "ms".
std::string Milliseconds(float seconds) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.3f", static_cast<double>(seconds * 1000.0f));
    return std::string(digits) + "ms";
}

}  // namespace

void ClassificationText::Awake() {
    _text = gameObject().GetComponent<engine::Text>();
    if (!_text)
        engine::Console::LogWarning("ClassificationText on " + gameObject().Path() +
                                    ": the object has no Text, so nothing will be shown");
}

void ClassificationText::OnEnable() {
    if (DrawController* capture = DrawController::Instance())
        capture->OnDrawFailed.AddListener(this, &ClassificationText::OnDrawFailed);
    if (HistogramAnalysisController* histogram = HistogramAnalysisController::Instance())
        histogram->OnClassificationCompleted.AddListener(
            this, &ClassificationText::OnHistogramClassificationCompleted);
    if (DrawRecognizerWithMatrix* matrix = DrawRecognizerWithMatrix::Instance())
        matrix->OnClassificationCompleted.AddListener(this,
                                                      &ClassificationText::OnMatrixClassificationCompleted);
}

void ClassificationText::OnDisable() {
    if (DrawController* capture = DrawController::Instance())
        capture->OnDrawFailed.RemoveListener(this, &ClassificationText::OnDrawFailed);
    if (HistogramAnalysisController* histogram = HistogramAnalysisController::Instance())
        histogram->OnClassificationCompleted.RemoveListener(
            this, &ClassificationText::OnHistogramClassificationCompleted);
    if (DrawRecognizerWithMatrix* matrix = DrawRecognizerWithMatrix::Instance())
        matrix->OnClassificationCompleted.RemoveListener(
            this, &ClassificationText::OnMatrixClassificationCompleted);
}

void ClassificationText::OnDrawFailed() {
    SetText("Try Again!");
}

void ClassificationText::OnHistogramClassificationCompleted(DrawTypes) {
    if (method == DrawClassifyMethod::HistogramAnalysis) StartRoutine(UpdateText());
}

void ClassificationText::OnMatrixClassificationCompleted(DrawTypes) {
    if (method == DrawClassifyMethod::DrawMatrix) StartRoutine(UpdateText());
}

engine::Routine ClassificationText::UpdateText() {
    SetText("");
    co_await engine::NextFrame();
    SetText(ResultText());
}

std::string ClassificationText::ResultText() const {
    switch (method) {
        case DrawClassifyMethod::DrawMatrix: {
            const DrawRecognizerWithMatrix* matrix = DrawRecognizerWithMatrix::Instance();
            if (!matrix) return "";
            return ToString(method) + " : " + ToString(matrix->id) + kLineBreak +
                   Milliseconds(matrix->processTime) + kLineBreak + "<mspace=0.75em>" + DrawMatrixToString();
        }
        case DrawClassifyMethod::HistogramAnalysis: {
            const HistogramAnalysisController* histogram = HistogramAnalysisController::Instance();
            if (!histogram) return "";
            return ToString(method) + " : " + ToString(histogram->id) + kLineBreak +
                   Milliseconds(histogram->processTime);
        }
    }
    throw std::out_of_range("ClassificationText: method " + ToString(method) +
                            " is neither HistogramAnalysis nor DrawMatrix");
}

std::string ClassificationText::DrawMatrixToString() const {
    std::string text = kLineBreak;
    const DrawRecognizerWithMatrix* matrix = DrawRecognizerWithMatrix::Instance();
    if (!matrix) return text;
    for (const engine::Ref<DrawMatrixData>& entry : matrix->drawMatrixData) {
        if (!entry) continue;
        const DrawMatrixData& data = *entry;
        text += ToString(data.drawType) + kLineBreak;
        for (int y = 0; y < data.cols; ++y) {
            for (int x = 0; x < data.rows; ++x)
                text += data.GetValue(x, y) ? kInk : "0";
            text += kLineBreak;
        }
    }
    return text;
}

void ClassificationText::SetText(const std::string& text) {
    if (engine::Text* target = _text.Get()) target->text = text;
}

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
