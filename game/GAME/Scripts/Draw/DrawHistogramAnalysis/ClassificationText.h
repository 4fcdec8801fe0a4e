#pragma once

#include <string>

#include <engine/core/Ref.h>
#include <engine/core/Routine.h>
#include <engine/core/Script.h>
#include <engine/ui/Text.h>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawClassifyMethod.h"

// ClassificationText: the recognition read-out, a screen text on the same object. After each
// announcement of the recognizer that `method` names it shows, a frame later (once the recognizer
// has stored its time), the letter and the time the recognition took —
//   "DrawMatrix : V\n12.346ms\nsimilarity 0.918, template V2\n<mspace=0.75em>" followed by the
//   templates as grids of digits: all of them when there are no more than the five main ones, else
//   the winning one (a screen holds no more),
//   "HistogramAnalysis : O\n0.512ms" —
// and "Try Again!" whenever a stroke was too short, whichever recognizer it follows. With
// writeToConsole on (a run without a window) each result is also written as one console line.
namespace GAME::Scripts::Draw::DrawHistogramAnalysis {

class ClassificationText : public engine::Script<ClassificationText> {
public:
    template <class V>
    void Fields(V& v) {
        v("_text", _text);
        v("method", method);
    }

    // Hooks: Awake takes the Text of this object; OnEnable / OnDisable add and remove the three
    // listeners (the stroke capture's OnDrawFailed and both recognizers' announcements), each only
    // where its list's owner exists.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Listeners
    void OnDrawFailed();  // "Try Again!"
    void OnHistogramClassificationCompleted(GAME::Scripts::Data::DrawTypes className);
    void OnMatrixClassificationCompleted(GAME::Scripts::Data::DrawTypes className);

    // Empties the text, waits a frame, then writes the result of the recognizer `method` names.
    // Throws std::out_of_range (after emptying the text) for a method outside its two values.
    engine::Routine UpdateText();
    // Every matrix template as lines of "0" and red "1", top row first, each preceded by its letter.
    std::string DrawMatrixToString() const;
    // The template that won the last matrix recognition in the same form, preceded by its name.
    std::string WinningTemplateToString() const;
    // One plain line of the result ("DrawMatrix : Z, similarity 0.918, template Z2, 0.116ms").
    std::string ResultLine() const;

    // Shared by every read-out: also write each result to the console, for a run without a window.
    static inline bool writeToConsole = false;
    // The text the read-out shows for the recognizer `method` names, as UpdateText writes it.
    std::string ResultText() const;

    DrawClassifyMethod Method() const { return method; }
    void SetMethod(DrawClassifyMethod value) { method = value; }

private:
    void SetText(const std::string& text);

    engine::Ref<engine::Text> _text;
    DrawClassifyMethod method = DrawClassifyMethod::HistogramAnalysis;
};

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
