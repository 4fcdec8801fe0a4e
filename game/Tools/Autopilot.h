#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <engine/core/Ref.h>
#include <engine/input/InputSource.h>

#include "GAME/Scripts/Gates/BaseGate.h"

#include "Tools/LetterStrokes.h"

// Autopilot: plays the game by itself through the real input path, reading only what a player
// sees. On the main menu it presses play; in a run it watches the gates' letters come down the
// track and, for each that comes near (every kind of gate is within its reach by then), draws the
// letter on the game view as a finger would; the last finish gate of the row it leaves whole, to
// end the run there. When the level is decided it writes one line (level, outcome, crowd at the
// finish, seconds of play), presses next level (after its last level too, so the next run starts
// at the level after it) and stops after `levels` levels. With `gateLines` it also writes one line
// per gate it drew for: the level, the gate, the letter asked and the letter read, the similarity
// of the asked letter in that reading, and what the gate did (its operator, glass broken or whole,
// obstacle triggered or not).
//
// It is the frame loop's input source: Sample sets the pointer for the frame; buttons go to
// `pressButton` as a recorded input file's would.
namespace GAME::Scripts::Draw::DrawMatrixRecognizer {
class DrawRecognizerWithMatrix;
}

namespace glyph {

struct AutopilotOptions {
    unsigned seed = 1;
    float skill = 1.0f;  // 0..1, LetterStrokes
    int levels = 5;
    bool gateLines = false;
};

class Autopilot final : public engine::InputSource {
public:
    Autopilot(LetterStrokes strokes, AutopilotOptions options,
              std::function<void(const std::string&)> pressButton,
              std::function<void(const std::string&)> report);

    ~Autopilot() override;

    void Sample(std::uint64_t frame) override;
    bool finished() const { return _finished; }
    const std::vector<std::string>& outcomes() const { return _outcomes; }

    static constexpr float kNearZ = 27.0f;  // a gate's letter this close is drawn for
    static constexpr int kWaitFrames = 40;  // before pressing a button on a new screen

private:
    enum class Screen { Other, Menu, Playing, Won, Lost };
    Screen Look() const;
    bool ReadyToPress();
    void Play();
    void StartStrokeAtNearestGate();
    void Feed();
    void Decide(bool won);
    glm::vec4 DrawBox() const;  // x, y, width, height in screen pixels
    int PlayerCount() const;
    void Listen();
    void OnClassified(GAME::Scripts::Data::DrawTypes recognised);
    void ReportPassedGates(bool all);

    // One gate drawn for, until it is passed and its line written.
    struct GateDrawn {
        engine::Ref<GAME::Scripts::BaseGate> gate;
        std::string name;
        GAME::Scripts::Data::DrawTypes asked = GAME::Scripts::Data::DrawTypes::V;
        std::optional<GAME::Scripts::Data::DrawTypes> read;
        float similarity = 0.0f;
    };

    LetterStrokes _strokes;
    AutopilotOptions _options;
    std::function<void(const std::string&)> _pressButton;
    std::function<void(const std::string&)> _report;
    std::mt19937 _random;
    Screen _screen = Screen::Other;
    int _framesOnScreen = 0;
    bool _pressed = false;           // the button of this screen
    std::vector<glm::vec2> _stroke;  // screen points still to draw
    std::size_t _next = 0;
    glm::vec2 _pointer{0.0f};
    std::set<std::uint64_t> _drawnFor;  // gates already drawn for, by object id
    int _countAtFinish = 0;
    double _startTime = 0.0;
    int _played = 0;
    bool _finished = false;
    std::vector<std::string> _outcomes;
    std::vector<GateDrawn> _gates;  // in the order drawn; the last one is the stroke's
    GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix* _listening = nullptr;
    int _level = 0;
};

}  // namespace glyph
