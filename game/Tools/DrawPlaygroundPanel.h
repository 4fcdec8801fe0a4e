#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/ClassificationText.h"

// DrawPlaygroundPanel: the controls of the drawing playground scene, a tool of ours for trying the
// recognizers by hand (not a class of the game). A button calls SwitchMethod
// to flip which recognizer the read-out follows (its label names the one shown), and the preview
// image shows the stroke capture's last image from every LateUpdate — after the capture of a
// release, which happens at the end of the frame, it appears one frame later.
namespace glyph {

using GAME::Scripts::Draw::DrawHistogramAnalysis::ClassificationText;

class DrawPlaygroundPanel : public engine::Script<DrawPlaygroundPanel> {
public:
    DrawPlaygroundPanel();
    template <class V>
    void Fields(V& v) {
        v("readOut", readOut);
        v("methodLabel", methodLabel);
        v("preview", preview);
    }

    void Start() override;       // writes the method label
    void LateUpdate() override;  // shows the last capture

    // Makes the read-out follow the other recognizer and relabels the button.
    void SwitchMethod();

    engine::Ref<ClassificationText> readOut;  // the read-out whose method is switched
    engine::Ref<engine::Text> methodLabel;    // the switch button's label
    engine::Ref<engine::Image> preview;       // shows the last capture; hidden until there is one

private:
    void ShowMethod();
};

}  // namespace glyph
