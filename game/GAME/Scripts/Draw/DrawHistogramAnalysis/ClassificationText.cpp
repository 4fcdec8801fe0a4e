/*
 * Shows the outcome of recognising a drawing on the object's text and, when writeToConsole is set,
 * in the console. While enabled it listens to the drawing capture and to both recognizers; a
 * completion from the one that method selects starts a routine that blanks the text, waits a frame
 * and then composes the result. The events serve only as a signal: letter, time and scores are
 * read from the recognizer itself at that later moment.
 */
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/ClassificationText.h"

#include <algorithm>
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

// Rounds to the given number of decimals, so 0.9184 with 3 gives "0.918". The largest float has 39
// digits before the point, so the buffer is ample for the one or three decimals used here.
std::string Fixed(float value, int decimals) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, static_cast<double>(value));
    return digits;
}

// Each y becomes one text line. Since x runs to rows and y to cols, a template with rows 3 and
// cols 2 prints two lines of three cells.
std::string Grid(const DrawMatrixData& data) {
    std::string text;
    for (int y = 0; y < data.cols; ++y) {
        for (int x = 0; x < data.rows; ++x)
            text += data.GetValue(x, y) ? kInk : "0";
        text += kLineBreak;
    }
    return text;
}

// "similarity 0.918, template Z2" of the last matrix recognition; empty before the first.
std::string Winner(const DrawRecognizerWithMatrix& matrix) {
    const DrawMatrixData* winner = matrix.WinningTemplate();
    if (!winner) return "";
    return "similarity " + Fixed(matrix.GetSimilarity(matrix.id), 3) + ", template " +
           winner->gameObject().name();
}

}  // namespace

// Finds the text once. Without one the component keeps running, because SetText skips a missing
// target and the console output does not depend on it.
void ClassificationText::Awake() {
    _text = gameObject().GetComponent<engine::Text>();
    if (!_text)
        engine::Console::LogWarning("ClassificationText on " + gameObject().Path() +
                                    ": the object has no Text, so nothing will be shown");
}

// Each source is optional. One that has no instance at this moment is skipped and not looked for
// again until the next enable.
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

// Mirrors OnEnable so that a later enable does not add a second registration. The instances are
// looked up afresh, since a source may be gone by now.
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

// Reports a failed drawing at once, whichever method is selected and without the blank frame of
// UpdateText.
void ClassificationText::OnDrawFailed() {
    SetText("Try Again!");
    if (writeToConsole) engine::Console::Log("Try Again!");
}

// Both recognizers may report on the same drawing, so the check on method lets just the selected
// one reach the text. The letter passed in is ignored because ResultText reads it from the
// recognizer.
void ClassificationText::OnHistogramClassificationCompleted(DrawTypes) {
    if (method == DrawClassifyMethod::HistogramAnalysis) StartRoutine(UpdateText());
}

void ClassificationText::OnMatrixClassificationCompleted(DrawTypes) {
    if (method == DrawClassifyMethod::DrawMatrix) StartRoutine(UpdateText());
}

engine::Routine ClassificationText::UpdateText() {
    SetText("");
    // The empty text stays for a frame, so a repeated result still shows as a visible change.
    co_await engine::NextFrame();
    SetText(ResultText());
    if (writeToConsole) engine::Console::Log(ResultLine());
}

// Builds the multi-line text: method and letter, then the time, and for the matrix method also the
// winner and the template grids. It gives an empty string when the selected recognizer has no
// instance.
std::string ClassificationText::ResultText() const {
    switch (method) {
        case DrawClassifyMethod::DrawMatrix: {
            const DrawRecognizerWithMatrix* matrix = DrawRecognizerWithMatrix::Instance();
            if (!matrix) return "";
            // Every grid is printed only while the list holds at most one entry per letter: 5
            // entries print all, 6 print just the winning one.
            const bool all = matrix->drawMatrixData.size() <= GAME::Scripts::Data::kDrawTypeCount;
            return ToString(method) + " : " + ToString(matrix->id) + kLineBreak +
                   Milliseconds(matrix->processTime) + kLineBreak + Winner(*matrix) + kLineBreak +
                   "<mspace=0.75em>" + (all ? DrawMatrixToString() : WinningTemplateToString());
        }
        case DrawClassifyMethod::HistogramAnalysis: {
            const HistogramAnalysisController* histogram = HistogramAnalysisController::Instance();
            if (!histogram) return "";
            return ToString(method) + " : " + ToString(histogram->id) + kLineBreak +
                   Milliseconds(histogram->processTime);
        }
    }
    // Reached only when method holds a value outside the two cases, since both of them return.
    throw std::out_of_range("ClassificationText: method " + ToString(method) +
                            " is neither HistogramAnalysis nor DrawMatrix");
}

std::string ClassificationText::DrawMatrixToString() const {
    std::string text = kLineBreak;
    const DrawRecognizerWithMatrix* matrix = DrawRecognizerWithMatrix::Instance();
    if (!matrix) return text;
    for (const engine::Ref<DrawMatrixData>& entry : matrix->drawMatrixData) {
        // Empty entries are skipped here, although they still count toward the size that
        // ResultText compares.
        if (!entry) continue;
        const DrawMatrixData& data = *entry;
        text += ToString(data.drawType) + kLineBreak + Grid(data);
    }
    return text;
}

// Used for the longer template lists; before a first winner exists it yields a bare line break.
std::string ClassificationText::WinningTemplateToString() const {
    const DrawRecognizerWithMatrix* matrix = DrawRecognizerWithMatrix::Instance();
    const DrawMatrixData* winner = matrix ? matrix->WinningTemplate() : nullptr;
    if (!winner) return kLineBreak;
    return kLineBreak + winner->gameObject().name() + kLineBreak + Grid(*winner);
}

// Console counterpart of ResultText, kept to a single line without grids. A missing recognizer is
// named here rather than giving an empty string.
std::string ClassificationText::ResultLine() const {
    if (method == DrawClassifyMethod::DrawMatrix) {
        const DrawRecognizerWithMatrix* matrix = DrawRecognizerWithMatrix::Instance();
        if (!matrix) return ToString(method) + ": no matrix recognizer";
        const std::string winner = Winner(*matrix);
        return ToString(method) + " : " + ToString(matrix->id) + (winner.empty() ? "" : ", " + winner) +
               ", " + Milliseconds(matrix->processTime);
    }
    const HistogramAnalysisController* histogram = HistogramAnalysisController::Instance();
    if (!histogram) return ToString(method) + ": no histogram recognizer";
    std::string line = ToString(method) + " : " + ToString(histogram->id);
    // The lowest value is the best match, so distances 12.5, 3.2 and 8.0 print "distance 3.2". The
    // empty check is needed because min_element would return the end iterator, which must not be
    // dereferenced.
    if (!histogram->similarityGroupList.empty())
        line += ", distance " + Fixed(*std::min_element(histogram->similarityGroupList.begin(),
                                                        histogram->similarityGroupList.end()),
                                      1);
    return line + ", " + Milliseconds(histogram->processTime);
}

// Does nothing when Awake found no text, so callers need no check of their own.
void ClassificationText::SetText(const std::string& text) {
    if (engine::Text* target = _text.Get()) target->text = text;
}

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
