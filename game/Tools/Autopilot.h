#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <engine/input/InputSource.h>

#include "Tools/LetterStrokes.h"

// Autopilot: plays the game by itself through the real input path, reading only what a player
// sees. On the main menu it presses play; in a run it watches the gates' letters come down the
// track and, for each that comes near (every kind of gate is within its reach by then), draws the
// letter on the game view as a finger would; the last finish gate of the row it leaves whole, to
// end the run there. When the level is decided it writes one line (level, outcome, crowd at the
// finish, seconds of play), presses next level, and stops after `levels` levels.
//
// It is the frame loop's input source: Sample sets the pointer for the frame; buttons go to
// `pressButton` as a recorded input file's would.
namespace glyph {

struct AutopilotOptions {
    unsigned seed = 1;
    float skill = 1.0f;  // 0..1, LetterStrokes
    int levels = 5;
};

class Autopilot final : public engine::InputSource {
public:
    Autopilot(LetterStrokes strokes, AutopilotOptions options,
              std::function<void(const std::string&)> pressButton,
              std::function<void(const std::string&)> report);

    void Sample(std::uint64_t frame) override;
    bool finished() const { return _finished; }
    const std::vector<std::string>& outcomes() const { return _outcomes; }

    static constexpr float kNearZ = 27.0f;  // a gate's letter this close is drawn for
    static constexpr int kWaitFrames = 40;  // before pressing a button on a new screen

private:
    enum class Screen { Other, Menu, Playing, Won, Lost };
    Screen Look() const;
    void Play();
    void StartStrokeAtNearestGate();
    void Feed();
    void Decide(bool won);
    glm::vec4 DrawBox() const;  // x, y, width, height in screen pixels
    int PlayerCount() const;

    LetterStrokes _strokes;
    AutopilotOptions _options;
    std::function<void(const std::string&)> _pressButton;
    std::function<void(const std::string&)> _report;
    std::mt19937 _random;
    Screen _screen = Screen::Other;
    int _framesOnScreen = 0;
    std::vector<glm::vec2> _stroke;  // screen points still to draw
    std::size_t _next = 0;
    glm::vec2 _pointer{0.0f};
    std::set<std::uint64_t> _drawnFor;  // gates already drawn for, by object id
    int _countAtFinish = 0;
    double _startTime = 0.0;
    int _played = 0;
    bool _finished = false;
    std::vector<std::string> _outcomes;
};

}  // namespace glyph
