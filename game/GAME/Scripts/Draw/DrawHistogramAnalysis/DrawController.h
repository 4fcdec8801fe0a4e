#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/ListenerList.h>
#include <engine/core/Ref.h>
#include <engine/core/Routine.h>
#include <engine/render/Camera.h>
#include <engine/render/LineRenderer.h>
#include <engine/render/RenderTexture.h>
#include <engine/render/Texture2D.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawEvent.h"
#include "KelvoStandardUtils/Scripts/Core/Singleton.h"

// DrawController: the stroke capture. It turns the primary pointer into a world-space line (the
// points are where the main camera's ray through the pointer hits a collider), lets the drawing
// camera render that line into drawTexture, and copies drawTexture into a new image at the end
// of the frame the finger comes up — and, in update mode, every updateInterval seconds of game
// time while it is still down. Gates and obstacles switch it with isDraw and isUpdateMode.
//
// One stroke with enough points, pressed in frame A and released in frame R:
//   frame A, Update      the line is emptied (or made from `brush`); OnDrawStart
//   frames after A       a point whenever the hit point moved, and the points every pointSpacing
//                        of the screen along the way when the pointer moved further than that
//   frame R, Update      the point count is checked; no point is added
//   end of frame R       image captured; OnDrawed (the recognizers classify inside it); OnDrawSuccess
//   end of frame R + 1   line emptied; OnDrawEnd
// A stroke of triggerPointThresh points or fewer announces OnDrawFailed during frame R instead
// and captures nothing. A frame reporting both a press and a release counts as a press.
//
// A press that begins on a raycast-target screen-UI graphic (a button) is no stroke: nothing of it
// is drawn or announced until the pointer has come up again. A screen that asks for strokes marks
// its drawing area with the tag kDrawPadTag: a press whose topmost graphic is that area draws, and
// the letter is that screen's (IsLetterOnDrawPad), which the level's gates behind it let pass.
//
// A capture in which the drawing camera saw none of the stroke has nothing to classify: it
// announces neither OnDrawed nor OnDrawSuccess and writes one console warning, so the
// recognizers keep their last results.
//
// The image announced does not depend on how large the letter was drawn: the drawing camera
// renders the capture once more with every line it sees moved and scaled so that the letter's
// longer side is captureFill of the camera's shorter side, and drawn with a brush captureBrush of
// that side, whatever the brush the player sees (a small letter drawn with a finger-wide brush
// would otherwise close up into a blob). That render goes into a scratch texture of drawTexture's
// size and the lines are put back in the same step, so the player, and drawTexture, only ever show
// the stroke as drawn. Without a camera rendering into drawTexture the capture is the texture as
// it is.
//
// With joinInterval above 0 a letter may take several strokes, as many people write an I with
// bars or a V in two halves: a finished stroke is captured and classified as above, but its
// outcome (OnDrawSuccess, or OnDrawFailed when too short) waits joinInterval seconds of real time
// with the stroke kept on screen. A press within that time goes on with the same letter: the
// earlier strokes stay, on copies of `brush`, and count and are captured with the new one. When
// the time runs out with the finger up, the outcome of the letter so far is announced and every
// stroke of it is emptied (OnDrawEnd). A gate therefore reads the letter, not its first stroke.
namespace GAME::Scripts::Draw::DrawHistogramAnalysis {

class DrawController : public KelvoStandardUtils::Scripts::Core::Singleton<DrawController> {
public:
    DrawController();
    template <class V>
    void Fields(V& v) {
        v("isDraw", isDraw);
        v("brush", brush);
        v("drawTexture", drawTexture);
        v("currentLineRenderer", currentLineRenderer);
        v("lastPos", lastPos);
        v("OnDrawStart", OnDrawStart);
        v("OnDrawEnd", OnDrawEnd);
        v("OnDrawSuccess", OnDrawSuccess);
        v("OnDrawFailed", OnDrawFailed);
        v("OnDrawed", OnDrawed);
        v("savePNG", savePNG);
        v("isUpdateMode", isUpdateMode);
        v("lastUpdateTime", lastUpdateTime);
        v("captureFill", captureFill);
        v("captureBrush", captureBrush);
        v("joinInterval", joinInterval);
    }

    // Shared by every instance.
    static inline int triggerPointThresh = 15;  // a stroke counts only with more points than this
    static inline float updateInterval = 0.2f;  // seconds of game time between periodic captures
    // Distance between the points of a line as a fraction of the screen's shorter side, so a
    // stroke counts the same on every board, window and phone. A pointer that moved one and a half
    // spacings or more in one frame gets the points in between too, so a stroke's point count
    // measures its length whatever the frame rate: a quick stroke across a third of the screen
    // counts at 60 Hz as at 120 Hz, a tap or a tiny scribble does not. 0 turns the filling off.
    static inline float pointSpacing = 1.0f / 120.0f;
    // The tag of a screen-UI graphic that is a place to draw on, not a control.
    static constexpr const char* kDrawPadTag = "DrawPad";

    // Makes the capture's scratch texture and first image with the scene, so the first gate's
    // capture does not wait for two megabytes of fresh pages.
    void Awake() override;
    // Frame step: Update calls Drawing and does nothing else.
    void Update() override;
    void Drawing();

    // Strokes
    // Ray-casts the pointer from the main camera and appends the hit point when it moved, after
    // the points every pointSpacing along the way from the line's last point.
    void PointToMousePos();
    // Appends one world point to the current line; without a line (none pressed yet) it is dropped.
    void AddAPoint(const glm::vec3& pointPos);
    // Empties the current line, or makes the line from `brush` when there is none (or it is gone).
    void ClearBrush();
    // The points of the letter being drawn: its current line's and its earlier strokes'.
    int LetterPointCount() const;
    // Whether a finished stroke is waiting for joinInterval to run out (a press now goes on with it).
    bool IsLetterOpen() const { return _pending != Pending::None; }
    // Whether the letter drawn or announced last began on a kDrawPadTag graphic. Kept until the
    // next letter's press, so it holds through every announcement of that letter.
    bool IsLetterOnDrawPad() const { return _letterOnDrawPad; }

    // Captures: SaveTexture starts SaveTextureCoroutine (for a button; the game never calls it).
    void SaveTexture();
    engine::Routine SaveTextureCoroutine();
    engine::Routine ClearBrushCoroutine();

    // The last captured image, owned by this component until the next capture replaces it.
    engine::Texture2D* Drawed() const { return _drawed.get(); }

    bool isDraw = true;                              // strokes are taken only while true
    engine::Ref<engine::GameObject> brush;           // template carrying the line renderer
    engine::Ref<engine::RenderTexture> drawTexture;  // what the drawing camera renders into
    engine::Ref<engine::LineRenderer>
        currentLineRenderer;               // the brush copy's line; empty until the first press
    glm::vec3 lastPos{0.0f};               // world point added last; kept between strokes
    engine::ListenerList<> OnDrawStart;    // a stroke began
    engine::ListenerList<> OnDrawEnd;      // a finished stroke's line was emptied
    engine::ListenerList<> OnDrawSuccess;  // a finished stroke was captured and announced
    engine::ListenerList<> OnDrawFailed;   // a finished stroke had too few points
    DrawEvent OnDrawed;                    // a capture: on release and, in update mode, periodically
    bool savePNG = false;         // a development run also stores each capture, cropped and padded, as a PNG
    bool isUpdateMode = false;    // capture periodically while the stroke is drawn
    float lastUpdateTime = 0.0f;  // game time of the last periodic capture
    float captureFill = 0.7f;     // the letter's longer side in the capture, of the camera's shorter side
    float captureBrush = 0.16f;   // the capture's brush width, of the letter's longer side there
    float joinInterval = 0.0f;    // real seconds a finished stroke waits for the next one (0: never)

private:
    // Copies drawTexture into the image kept as _drawed; false (with a console error) without one.
    bool CaptureDrawTexture();
    // Copies `target` into the image kept as _drawed. The last capture's image is written over
    // when nothing else holds it and it has the size: a new one at every capture cost the frame a
    // megabyte of fresh pages.
    void Capture(engine::RenderTexture& target);
    // Renders the drawing camera once more with its lines fitted (see above) and captures that;
    // false when there is no such camera or nothing to fit, the capture then staying as it was.
    bool CaptureFitted();
    // The scratch target of drawTexture's size the fitted letter is rendered into, so that
    // drawTexture keeps the stroke as drawn and the camera's next frame only adds to it.
    engine::RenderTexture& FittedTarget(const engine::Camera& drawing);
    // Where the pointer went down: on the track, a control of the screen UI, or a drawing pad.
    enum class Press { None, Track, Control, DrawPad };
    Press Pressed() const;
    void StorePNG(const engine::Texture2D& capture) const;
    // Announces a waiting letter's outcome and empties it once joinInterval has run out.
    void FinishLetterWhenDue();
    // A press while a letter waits: its current stroke moves to a copy of `brush`, kept.
    void JoinStroke();
    void ClearLetter();  // the current line emptied, the earlier strokes' copies destroyed

    enum class Pending { None, Success, Failure, Nothing };  // Nothing: no capture to announce

    std::shared_ptr<engine::Texture2D> _drawed;      // read through Drawed()
    std::shared_ptr<engine::RenderTexture> _fitted;  // FittedTarget's
    std::shared_ptr<engine::Texture2D> _firstImage;  // made at Awake for the first capture
    bool _warnedNoCamera = false;                    // the missing main camera is reported once
    bool _pressOnScreenUI = false;                   // the pointer went down on screen UI and is still down
    bool _letterOnDrawPad = false;                   // read through IsLetterOnDrawPad()
    glm::vec2 _lastScreen{0.0f};                     // the pointer's screen position at the point added last
    Pending _pending = Pending::None;                // a finished stroke's outcome, not yet announced
    float _joinUntil = 0.0f;                         // real time until which a press joins that letter
    std::vector<engine::Ref<engine::GameObject>> _earlier;  // the letter's earlier strokes
};

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
