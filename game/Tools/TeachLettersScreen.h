#pragma once

#include <vector>

#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/render/Camera.h>
#include <engine/render/Texture2D.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "Tools/TaughtLetters.h"

// TeachLettersScreen: the "Teach my letters" screen of every family's main menu, a tool of ours
// (not a class of the game). It asks for V, I, Z, O and S in turn, each
// TaughtLetters::kSamplesPerLetter times, through the game's own stroke capture: while the screen
// is open the capture is switched on (no periodic captures), and each letter it accepts (all the
// strokes of it, as a gate takes them) is handed to TaughtLetters, which keeps it as one of the
// player's templates at once unless the game already reads it right (the hint then says so and
// the next drawing is asked for). A stroke the capture refuses (too short) or that leaves no ink
// in the recognizer's cells asks for the same drawing again. Closing the screen (Close, its Cancel / Done
// button) puts the capture back as it was.
//
// Its drawing area is a screen-UI graphic tagged DrawController::kDrawPadTag on the "Main Menu"
// layer: a press there is a stroke for the capture and no tap to start for the main menu. The
// capture itself shows in `padView`, laid over the drawing camera's view after every frame's steps,
// so the stroke appears under the finger as the recognizer will see it.
namespace glyph {

class TeachLettersScreen : public engine::Script<TeachLettersScreen> {
public:
    using DrawTypes = GAME::Scripts::Data::DrawTypes;

    TeachLettersScreen();

    template <class V>
    void Fields(V& v) {
        v("taughtLetters", taughtLetters);
        v("drawingCamera", drawingCamera);
        v("letterText", letterText);
        v("stepText", stepText);
        v("hintText", hintText);
        v("closeLabel", closeLabel);
        v("padView", padView);
        v("progress", progress);
        v("markLit", markLit);
        v("markDim", markDim);
    }

    // Hooks: OnEnable switches the capture on and listens to it; OnDisable undoes both.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;  // keeps padView over the drawing camera's view

    // Bound to buttons: Open starts from the first drawing, Close leaves what was taught so far.
    void Open();
    void Close();

    // Where the screen is: the drawing asked for now (step 0 .. kSteps; kSteps when all are done).
    static constexpr int kSteps = GAME::Scripts::Data::kDrawTypeCount * TaughtLetters::kSamplesPerLetter;
    int Step() const { return _step; }
    DrawTypes Letter() const;  // of the drawing asked for now

    // Texts, as the player reads them
    static constexpr const char* kAskHint = "Draw it the way you do at the gates";
    static constexpr const char* kRefusedHint = "Too short: try again";
    static constexpr const char* kNoInkHint = "Nothing to learn there: try again";
    static constexpr const char* kKnownHint = "That one already reads right";
    static constexpr const char* kDoneLetter = "All set";
    static constexpr const char* kDoneHint = "The gates now read your letters too";

    engine::Ref<TaughtLetters> taughtLetters;   // keeps what is drawn
    engine::Ref<engine::Camera> drawingCamera;  // the capture's camera, for padView's place
    engine::Ref<engine::Text> letterText;       // "V"
    engine::Ref<engine::Text> stepText;         // "1 of 2"
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::Text> closeLabel;              // "CANCEL", "DONE" when all are drawn
    engine::Ref<engine::Image> padView;                // shows the capture's render texture
    std::vector<engine::Ref<engine::Image>> progress;  // one mark per drawing, lit once taught
    engine::Color markLit{1.0f, 0.64f, 0.07f, 1.0f};   // a drawing taught
    engine::Color markDim{1.0f, 1.0f, 1.0f, 0.18f};    // one still to come

private:
    void OnDrawSuccess();
    void OnDrawFailed();
    void Show(const char* hint);
    void PlacePadView();

    int _step = 0;
    bool _listening = false;
    bool _captureWasOn = false;        // the capture's isDraw before the screen opened
    bool _captureWasUpdating = false;  // and its isUpdateMode
};

}  // namespace glyph
