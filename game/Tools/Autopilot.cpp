/*
 * Plays the game through simulated pointer input and button presses. Sample works out which screen
 * is up, resets the run's state when play begins and reports a run once it is decided. While a
 * stroke is queued it only feeds the next point; otherwise it presses a button or looks for a gate
 * to draw for. The recogniser's callback writes its readings back to the gate drawn last, and
 * gates are reported as they pass or when the run ends. Waits and strokes advance by one step per
 * Sample call.
 */
#include "Tools/Autopilot.h"

#include <algorithm>
#include <cstdio>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "GAME/Scripts/Gates/BaseGate.h"
#include "GAME/Scripts/Obstacles/BaseTriggerObstacle.h"
#include "Global/Crowd/CrowdManager.h"
#include "Global/Gates/BreakableGate.h"
#include "Global/Gates/DrawGate.h"
#include "Global/Gates/FinishGate.h"
#include "Global/Gates/NormalizedGate.h"
#include "KelvoSDK/Scripts/Managers/GameManager.h"
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"
#include "KelvoSDK/Scripts/States/GamePlayState.h"
#include "KelvoSDK/Scripts/States/LevelFailedState.h"
#include "KelvoSDK/Scripts/States/LevelSuccessState.h"
#include "KelvoSDK/Scripts/States/MainMenuState.h"

namespace glyph {

using GAME::Scripts::BaseGate;
using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;
namespace Shell = Assets::KelvoSDK::Scripts;

namespace {

std::uint64_t Key(const engine::GameObject& object) {
    const engine::ObjectHandle handle = object.handle();
    // Slot 3 with generation 7 gives 0x0000000300000007, so handles that share a slot but differ
    // in generation get different keys, provided the generation fits in 32 bits.
    return (static_cast<std::uint64_t>(handle.slot) << 32) | handle.generation;
}

// The letter a gate shows, as a player reads it off the gate.
std::optional<DrawTypes> ShownLetter(const BaseGate& gate) {
    if (!gate._text || !gate._text->gameObject().activeInHierarchy()) return std::nullopt;
    for (int k = 0; k < GAME::Scripts::Data::kDrawTypeCount; ++k)
        if (gate._text->text == ToString(static_cast<DrawTypes>(k))) return static_cast<DrawTypes>(k);
    // Text that matches no letter counts as no letter, and the caller skips that gate.
    return std::nullopt;
}

}  // namespace

Autopilot::Autopilot(LetterStrokes strokes, AutopilotOptions options,
                     std::function<void(const std::string&)> pressButton,
                     std::function<void(const std::string&)> report)
    : _strokes(std::move(strokes)),
      _options(options),
      _pressButton(std::move(pressButton)),
      _report(std::move(report)),
      _random(options.seed) {}

Autopilot::~Autopilot() {
    // _listening is dereferenced only if it is still the current instance; a recogniser that has
    // been replaced may no longer exist.
    if (_listening && DrawRecognizerWithMatrix::Instance() == _listening)
        _listening->OnClassificationCompleted.RemoveListener(this, &Autopilot::OnClassified);
}

void Autopilot::Sample(std::uint64_t) {
    Listen();
    const Screen now = Look();
    // The first sample on a new screen gives 0, which also re-arms the one button press allowed
    // per screen.
    _framesOnScreen = now == _screen ? _framesOnScreen + 1 : 0;
    if (_framesOnScreen == 0) _pressed = false;
    const Screen before = _screen;
    _screen = now;
    // _screen is already overwritten here, so the change is detected through before. Only entering
    // play resets the run; the level stays 0 when no current level is set.
    if (now == Screen::Playing && before != Screen::Playing) {
        _startTime = engine::Time::timeAsDouble();
        _drawnFor.clear();
        _gates.clear();
        _level = 0;
        if (auto* levels = Shell::LumoLevelManager::Instance())
            if (levels->currentLevel) _level = levels->currentLevel->levelId;
    }
    if (now == Screen::Playing) ReportPassedGates(false);
    const bool decided = now == Screen::Won || now == Screen::Lost;
    // Runs on the first sample of a result screen only, so staying on that screen does not count
    // the run again.
    if (decided && before != now && !_finished) Decide(now == Screen::Won);
    // A queued stroke goes first on any screen, so it is finished even if the run ends midway and
    // no button is pressed with the finger down.
    if (_next < _stroke.size()) {
        Feed();
        return;
    }
    // Lifts the finger at its last position, one sample after the final point was fed.
    engine::Input::SetPointer(false, _pointer);
    if (_finished) return;
    // After the last level it still presses next level (below), and is done once that is pressed.
    switch (now) {
        case Screen::Menu:
            if (ReadyToPress()) _pressButton("PlayButton");
            break;
        case Screen::Playing:
            Play();
            break;
        case Screen::Won:
        case Screen::Lost:
            if (ReadyToPress()) {
                _pressButton("NextLevelButton");
                // With levels = 2, the second result makes _played 2, and this press is then the
                // last one.
                if (_played >= _options.levels) _finished = true;
            }
            break;
        case Screen::Other:
            break;
    }
}

// A stroke still being drawn when the screen changed may end after the wait: the button is then
// pressed as soon as the finger is up, once per screen.
bool Autopilot::ReadyToPress() {
    if (_pressed || _framesOnScreen < kWaitFrames) return false;
    // Marked before the caller presses, so a true result must be followed by the press.
    _pressed = true;
    return true;
}

Autopilot::Screen Autopilot::Look() const {
    auto* manager = engine::Find<Shell::GameManager>();
    if (!manager) return Screen::Other;
    const Shell::State* state = manager->stateMachine().currentState();
    if (!state) return Screen::Other;
    // States are told apart by identity with each class's Instance; a state that matches none of
    // them is Other.
    if (state == Shell::MainMenuState::Instance) return Screen::Menu;
    if (state == Shell::GamePlayState::Instance) return Screen::Playing;
    if (state == Shell::LevelSuccessState::Instance) return Screen::Won;
    if (state == Shell::LevelFailedState::Instance) return Screen::Lost;
    return Screen::Other;
}

void Autopilot::Play() {
    // The count the crowd carries up to the first whole finish gate: what the run ends with.
    bool reachedFinish = false;
    for (FinishGate* gate : engine::FindAll<FinishGate>())
        if (gate->transform().position().z < 0.5f &&
            !(gate->_breakableGate && gate->_breakableGate->IsBreaked()))
            reachedFinish = true;
    // Finish gates with broken glass do not stop the updates. Once a whole one is closer than z
    // 0.5 the count freezes, so later changes to the crowd do not alter the reported number.
    if (!reachedFinish) _countAtFinish = PlayerCount();

    // A letter the capture still waits on (its stroke still on screen) would take the next stroke
    // as more of it: the next gate's letter starts once it is done, as a player's would.
    using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;
    if (const DrawController* capture = DrawController::Instance(); capture && capture->IsLetterOpen())
        return;
    StartStrokeAtNearestGate();
}

void Autopilot::StartStrokeAtNearestGate() {
    // The row of finish gates ends where the player wants the run to end: the farthest one stays whole.
    float lastFinishZ = -1.0f;
    for (FinishGate* gate : engine::FindAll<FinishGate>())
        lastFinishZ = std::max(lastFinishZ, gate->transform().position().z);
    BaseGate* nearest = nullptr;
    DrawTypes letter = DrawTypes::V;
    for (BaseGate* gate : engine::FindAll<BaseGate>()) {
        const float z = gate->transform().position().z;
        // Only gates between z 1 and kNearZ qualify, and a gate already drawn for is not tried
        // again even if its letter was misread.
        if (z <= 1.0f || z >= kNearZ || _drawnFor.contains(Key(gate->gameObject()))) continue;
        // With finish gates at z 10, 14 and 18, lastFinishZ is 18: the first two may be drawn for,
        // the third is skipped.
        if (dynamic_cast<FinishGate*>(gate) && z >= lastFinishZ) continue;
        const std::optional<DrawTypes> shown = ShownLetter(*gate);
        if (!shown) continue;
        if (!nearest || z < nearest->transform().position().z) {
            nearest = gate;
            letter = *shown;
        }
    }
    if (!nearest) return;
    _drawnFor.insert(Key(nearest->gameObject()));
    // Recorded before the first point is fed, because OnClassified credits readings to the last
    // entry of _gates.
    _gates.push_back(
        {engine::Ref<BaseGate>(*nearest), nearest->gameObject().name(), letter, std::nullopt, 0.0f});
    const Stroke stroke = _strokes.Draw(letter, _options.skill, _random);
    const glm::vec4 box = DrawBox();
    _stroke.clear();
    // Scales the stroke's points from box fractions to screen pixels: (0.5, 0.5) lands in the
    // middle of the box.
    for (const glm::vec2& p : stroke.points)
        _stroke.emplace_back(box.x + p.x * box.z, box.y + p.y * box.w);
    _next = 0;
    Feed();
}

// Needs _next to be inside _stroke. Sample checks this; StartStrokeAtNearestGate relies on Draw
// returning at least one point.
void Autopilot::Feed() {
    _pointer = _stroke[_next++];
    engine::Input::SetPointer(true, _pointer);
    // Emptying the queue after the last point makes the next Sample fall through to the pointer
    // release.
    if (_next == _stroke.size()) {
        _stroke.clear();
        _next = 0;
    }
}

void Autopilot::Decide(bool won) {
    // Must come before the next run starts, since entering play clears _gates and changes _level,
    // which the gate lines print.
    ReportPassedGates(true);
    ++_played;
    const int level = _level;
    char line[128];
    std::snprintf(line, sizeof line, "autopilot: level %d %s, crowd %d at the finish, %.1f s", level,
                  won ? "won" : "lost", won ? _countAtFinish : 0, engine::Time::timeAsDouble() - _startTime);
    _outcomes.emplace_back(line);
    if (_report) _report(line);
}

void Autopilot::Listen() {
    // The recogniser belongs to the scene: a new scene brings a new one to listen to.
    DrawRecognizerWithMatrix* recognizer = DrawRecognizerWithMatrix::Instance();
    if (recognizer == _listening) return;
    // May become null between scenes; OnClassified then ignores readings. The previous recogniser
    // is not touched, as it may be gone with its scene.
    _listening = recognizer;
    if (recognizer) recognizer->OnClassificationCompleted.AddListener(this, &Autopilot::OnClassified);
}

void Autopilot::OnClassified(DrawTypes recognised) {
    // Readings while a stroke goes on are replaced by later ones: the last is what the gate took.
    if (_gates.empty() || !_listening) return;
    // The last gate is the right one because Play starts no new stroke while the capture still has
    // a letter open.
    GateDrawn& drawn = _gates.back();
    drawn.read = recognised;
    try {
        drawn.similarity = _listening->GetSimilarity(drawn.asked);
    } catch (const std::out_of_range&) {
        // A lookup that throws out_of_range is recorded as 0, so the gate line shows similarity
        // 0.00.
        drawn.similarity = 0.0f;
    }
}

void Autopilot::ReportPassedGates(bool all) {
    std::erase_if(_gates, [&](const GateDrawn& drawn) {
        BaseGate* gate = drawn.gate.Get();
        // The null test comes first, so a gate that no longer exists counts as passed without
        // being dereferenced.
        const bool passed =
            !gate || !gate->gameObject().activeInHierarchy() || gate->transform().position().z < -1.0f;
        if (!passed && !all) return false;
        // Returning true drops the entry, so gates leave the list even when no line is wanted, and
        // each is reported at most once.
        if (!_options.gateLines || !_report) return true;
        std::string outcome = "not reached";
        if (gate) {
            if (auto* draw = dynamic_cast<DrawGate*>(gate)) {
                if (draw->_normalizedGate)
                    outcome =
                        "operator " + NormalizedGate::OperatorText(draw->_normalizedGate->GetOperatorType(),
                                                                   draw->_normalizedGate->OperatorValue());
                // A draw gate still active at z -1.2 was passed unused and is "missed"; an
                // inactive one gets no suffix. "not reached" can appear only when all is set.
                if (passed && gate->gameObject().activeInHierarchy())
                    outcome += " (missed)";
                else if (!passed)
                    outcome += " (not reached)";
            } else if (auto* finish = dynamic_cast<FinishGate*>(gate)) {
                outcome = finish->_breakableGate && finish->_breakableGate->IsBreaked() ? "glass broken"
                                                                                        : "glass whole";
            } else {
                outcome = gate->useCount > 0 ? "obstacle triggered" : "obstacle not triggered";
            }
        }
        char line[200];
        // snprintf cuts the line at 199 characters, so a long gate name shortens the text instead
        // of overrunning the buffer.
        std::snprintf(
            line, sizeof line, "autopilot: level %d gate %s: asked %s, read %s, similarity %.2f, %s", _level,
            drawn.name.c_str(), ToString(drawn.asked).c_str(),
            drawn.read ? ToString(*drawn.read).c_str() : "nothing", drawn.similarity, outcome.c_str());
        _report(line);
        return true;
    });
}

glm::vec4 Autopilot::DrawBox() const {
    // Over the middle of the game view, where the track is and no button sits.
    const glm::vec2 screen = engine::Input::screenSize();
    // On a 1000 x 2000 screen the side is min(500, 600) = 500, giving a box at (250, 750) centred
    // on the screen.
    const float side = std::min(screen.x * 0.5f, screen.y * 0.3f);
    return {screen.x * 0.5f - side * 0.5f, screen.y * 0.5f - side * 0.5f, side, side};
}

int Autopilot::PlayerCount() const {
    // The first crowd of type Player decides the count; with none in the scene the count is 0.
    for (CrowdManager* crowd : engine::FindAll<CrowdManager>())
        if (crowd->type == PlayerType::Player) return crowd->Count();
    return 0;
}

}  // namespace glyph
