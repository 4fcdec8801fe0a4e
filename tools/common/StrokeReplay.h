#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/World.h>
#include <engine/render/Rect.h>
#include <engine/render/Texture2D.h>
#include <engine/store/SettingsStore.h>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramAnalysisController.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "HumanLetters.h"

// StrokeReplay: draws human letters through the game's own capture path. It runs a scene's capture
// headless on a manual clock (the Game scene's by default, or the drawing playground's): the
// scene file's cameras, draw surface, stroke capture and recognizers, read from the file as they
// are, without the rest of the scene. It plays a sample as the player's finger would:
// the sample is fitted into the draw area on screen, the pointer follows its points, the stroke
// capture ray-casts the pointer onto the draw surface and adds points to the brush line, and the
// drawing camera's image is captured when the finger comes up, then classified by the scene's
// recognizers.
//
// Two ways of playing a sample:
// - Game (the default): as the game sees it. Each stroke is one press, moves and release, with
//   nothing kept between presses (every press empties the line). The pen's points, recorded at
//   kSampleHz, are resampled in time to the frames of a phone of `rate` Hz: each frame the
//   pointer is where the pen was at that moment. The sample's answer is what the capture
//   announces as the first letter it accepts (OnDrawSuccess), which is what a gate takes: with
//   the capture's joinInterval (the Game scene's) a stroke pressed while the letter before it
//   still waits goes on with it, so the answer may cover several strokes. The pen's time in the
//   air between two strokes is not recorded; it is taken as kLiftSeconds plus the way from one
//   stroke's end to the next one's start at the letter's mean pen speed. A letter refused as too
//   short lets the next stroke try.
// - Composite: the whole letter in one capture, one recorded point a frame. Each stroke but one
//   is drawn through the pointer, lifted while the capture is switched off (so the lift is not a
//   finished stroke) and kept on the surface as a copy of the brush line. The stroke with the
//   most points is drawn last and finishes the capture. The game cannot draw this way; it is
//   kept to compare with earlier figures.
//
// A scene without a histogram recognizer (the Game scene's gates read the matrix one) gets one
// on the same capture, with the shipped training set, so both can be measured there.
//
// The replay times each recognizer's handling of a capture itself, on the steady clock (the
// scene's clock is manual, so the recognizers' own processTime reads 0): the recognizers are
// taken off the capture's OnDrawed and called from the replay's own listener in the scene's order.
namespace glyph_tools {

enum class CaptureStatus {
    Captured,     // OnDrawed came (and OnDrawSuccess)
    TooShort,     // OnDrawFailed: every stroke (composite: the finishing one) had too few points
    NothingSeen,  // neither: the drawing camera saw none of the letter
};

const char* ToString(CaptureStatus status);

enum class Protocol { Game, Composite };
const char* ToString(Protocol protocol);  // "game", "composite"
std::optional<Protocol> ParseProtocol(const std::string& text);

// The pen rate of the human letters: their motion points to a tablet sampled at about 100 Hz.
inline constexpr double kSampleHz = 100.0;
// Lifting the pen off and setting it down again between two strokes, before the way between them.
inline constexpr double kLiftSeconds = 0.1;

// A change of a sample's shape before it is drawn, as different people (or the same person
// twice) might draw the letter: applied to its points about their bounding box's middle.
struct Variation {
    float rotationDegrees = 0.0f;  // counter-clockwise on screen
    float slant = 0.0f;            // x grows by slant x the height above the middle
    float stretchX = 1.0f;         // before fitting, so it changes the letter's proportions
    float size = 1.0f;             // times ReplayOptions::letterFill
    float speed = 1.0f;            // the pen's motion this many times as fast (game protocol)
    // A flick a finger leaves at the end of the letter's longest stroke (before its start when
    // negative): this fraction of the letter's longer side, turned hookTurn degrees from the
    // stroke's way, anticlockwise (a hook curling in), or clockwise when negative (a tail flicked
    // outward as the finger lifts, such as off the top of a V's right arm).
    float hook = 0.0f;
    float hookTurn = 120.0f;
    // Rounded corners, as a quick finger draws them: every stroke's path averaged over this many
    // seconds of pen time, so a V's point becomes a U's bottom. The strokes' ends stay put.
    float rounding = 0.0f;
    // Wider at the bottom than at the top (narrower when negative): x is scaled by 1 + taper / 2 at
    // the letter's bottom and 1 - taper / 2 at its top, so a V's arms stand more upright, as in a U.
    float taper = 0.0f;
};

struct Recognition {
    GAME::Scripts::Data::DrawTypes letter = GAME::Scripts::Data::DrawTypes::V;
    double seconds = 0.0;  // the recognizer's handling of the capture, steady clock
};

struct ReplayResult {
    CaptureStatus status = CaptureStatus::NothingSeen;
    bool drawSuccess = false;                        // OnDrawSuccess came
    std::unique_ptr<engine::Texture2D> capture;      // a copy of the captured image
    std::optional<Recognition> matrix;               // the matrix recognizer's announcement
    std::vector<float> matrixSimilarities;           // per template, in template order
    std::string matrixTemplate;                      // the winning template's name ("Z2")
    float matrixSimilarity = 0.0f;                   // the announced letter's similarity
    std::unique_ptr<engine::Texture2D> matrixCells;  // the capture as the matrix recognizer compared it
    std::optional<Recognition> histogram;            // the histogram recognizer's announcement
    int acceptedStroke = -1;                         // game protocol: the stroke the capture took
    int firstStroke = -1;                            // game protocol: the first stroke of that letter
    int refusedStrokes = 0;                          // game protocol: strokes before it refused as too short
};

struct ReplayOptions {
    // Load the histogram recognizer too. Building its training set needs the scene without it.
    bool histogram = true;
    // The scene, by name: "Game" or "DrawPlayground" (scenes/<name>.scene.json).
    std::string scene = "Game";
    // The letter's longer side as a fraction of the draw area's shorter side.
    float letterFill = 0.7f;
    // When above 0: the letter's height on screen in pixels instead (its width following its
    // proportions, the whole letter kept inside the draw area).
    float letterHeight = 0.0f;
    Protocol protocol = Protocol::Game;
    int rate = 60;  // game protocol: frames a second of the phone replayed on
    // The capture's joinInterval instead of the scene's (0: every stroke a letter of its own).
    std::optional<float> joinInterval = std::nullopt;
};

class StrokeReplay {
public:
    // A fresh World (the process's current one) with the playground scene loaded; nullptr with
    // `error` set when the scene cannot be loaded or lacks what the replay needs.
    static std::unique_ptr<StrokeReplay> Open(const ReplayOptions& options, std::string& error);
    ~StrokeReplay();
    StrokeReplay(const StrokeReplay&) = delete;
    StrokeReplay& operator=(const StrokeReplay&) = delete;

    // Draws the sample, captures it and returns what came of it. The scene is left as it was
    // (line emptied, stroke copies gone), ready for the next sample.
    ReplayResult Replay(const LetterSample& sample, const Variation& variation = {});

    // Geometry
    // The screen rectangle (pixels, origin bottom-left) where the drawing camera sees the surface.
    const engine::Rect& drawArea() const { return drawArea_; }
    // The sample's strokes as screen points: its bounding box centred in the draw area, its longer
    // side letterFill of the area (or its height letterHeight), proportions kept, y turned upward;
    // the variation applied first.
    std::vector<std::vector<glm::vec2>> ToScreen(const LetterSample& sample,
                                                 const Variation& variation = {}) const;

    // The scene
    engine::World& world() { return *world_; }
    GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController& capture() { return *capture_; }
    GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix& matrix() { return *matrix_; }
    GAME::Scripts::Draw::DrawHistogramAnalysis::HistogramAnalysisController* histogram() {
        return histogram_.Get();
    }

private:
    class PointerFeed;
    StrokeReplay();
    bool Attach(const ReplayOptions& options, std::string& error);
    bool MeasureDrawArea(std::string& error);

    // Protocols
    void ReplayGame(const std::vector<std::vector<glm::vec2>>& strokes);
    void ReplayComposite(const std::vector<std::vector<glm::vec2>>& strokes);

    // Frames
    void Step(bool down, glm::vec2 position);
    void DrawStroke(const std::vector<glm::vec2>& stroke);       // one recorded point a frame
    void DrawStrokeTimed(const std::vector<glm::vec2>& stroke);  // the pen's motion at the frame rate
    void LiftUnseen(glm::vec2 position);
    void KeepStroke();
    // Pointer up until the capture announces the letter's outcome or `seconds` have passed.
    void PenUp(glm::vec2 position, double seconds);
    double PenUpSeconds(const std::vector<std::vector<glm::vec2>>& strokes, std::size_t after) const;

    // Listeners
    void OnDrawed(engine::Texture2D& image);
    void OnDrawFailed();
    void OnDrawSuccess();
    void OnMatrixAnnounced(GAME::Scripts::Data::DrawTypes letter);
    void OnHistogramAnnounced(GAME::Scripts::Data::DrawTypes letter);

    std::unique_ptr<PointerFeed> feed_;
    // A fresh store of no player: no taught templates, the shipped ones alone.
    std::unique_ptr<engine::SettingsStore> settings_;
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::World> world_;
    engine::Ref<GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController> capture_;
    engine::Ref<GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix> matrix_;
    engine::Ref<GAME::Scripts::Draw::DrawHistogramAnalysis::HistogramAnalysisController> histogram_;
    engine::Rect drawArea_;
    std::string scenePath_;
    float letterFill_ = 0.7f;
    float letterHeight_ = 0.0f;
    Protocol protocol_ = Protocol::Game;
    double frameSeconds_ = 1.0 / 60.0;
    double speed_ = 1.0;                                        // of the sample being replayed
    double penPixelsPerSecond_ = 0.0;                           // its mean speed on screen, as recorded
    std::vector<engine::Ref<engine::GameObject>> keptStrokes_;  // the strokes of this letter already drawn
    ReplayResult result_;
    std::optional<GAME::Scripts::Data::DrawTypes> announced_;  // by the recognizer being called
};

// The scenes' asset paths.
inline constexpr const char* kPlaygroundScene = "scenes/DrawPlayground.scene.json";
inline constexpr const char* kGameScene = "scenes/Game.scene.json";
// "scenes/<name>.scene.json"; nothing for a name that is not a plain file name.
std::optional<std::string> ScenePath(const std::string& name);

}  // namespace glyph_tools
