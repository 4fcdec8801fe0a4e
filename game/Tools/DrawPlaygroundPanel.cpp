/*
 * Joins the recognizer read-out, its method label and the preview image of a test scene. The
 * method itself is kept by the read-out; the panel reads it back for the label, at Start and after
 * each switch, so the two agree. The preview is polled from the capture instead of being pushed by
 * it.
 */
#include "Tools/DrawPlaygroundPanel.h"

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"

namespace glyph {

using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawClassifyMethod;
using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;

DrawPlaygroundPanel::DrawPlaygroundPanel() {
    Invokable("SwitchMethod", &DrawPlaygroundPanel::SwitchMethod);
}

void DrawPlaygroundPanel::Start() {
    ShowMethod();
}

void DrawPlaygroundPanel::LateUpdate() {
    engine::Image* image = preview.Get();
    if (!image) return;
    const DrawController* capture = DrawController::Instance();
    // A scene without a capture and a capture without a picture both end as null here, and both
    // hide the preview.
    engine::Texture2D* last = capture ? capture->Drawed() : nullptr;
    image->sprite = last;
    // Without a picture an image is a plain white rectangle, which would read as a capture.
    image->SetEnabled(last != nullptr);
}

void DrawPlaygroundPanel::SwitchMethod() {
    ClassificationText* target = readOut.Get();
    // Without a read-out there is no method to flip, so the label keeps its text too.
    if (!target) return;
    target->SetMethod(target->Method() == DrawClassifyMethod::DrawMatrix
                          ? DrawClassifyMethod::HistogramAnalysis
                          : DrawClassifyMethod::DrawMatrix);
    ShowMethod();
}

void DrawPlaygroundPanel::ShowMethod() {
    engine::Text* label = methodLabel.Get();
    const ClassificationText* target = readOut.Get();
    if (label && target) label->text = "Method: " + ToString(target->Method());
}

}  // namespace glyph
