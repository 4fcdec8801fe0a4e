#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"

// InputRecording: a recorded input file — text, one event a line, `#` starts a comment:
//
//   12 down 270 400      pointer pressed at (270, 400) in frame 12 (screen pixels, origin bottom-left)
//   13 move 275 410      pointer moved while held
//   20 up 280 420        pointer released
//   30 button PlayButton a screen button pressed (the game decides what the name calls)
//   90 quit              the run ends after frame 90
//
// Frames count from 1 and never go backwards. Positions are finite and within kMaxCoordinate of
// the origin. A line holds at most kMaxLineLength characters, none of them a control character
// but tab and carriage return, and a file at most kMaxEvents events, so a hostile file (a 50 MB
// line, /dev/zero) is refused after a bounded read. Parse refuses the whole file on the first
// malformed line, naming file and line and quoting its start, so a half-read recording never runs:
//
//   tour.txt:7: expected X and Y after 'down': "7 down 270"
namespace engine {

struct InputEvent {
    enum class Kind { Down, Move, Up, Button, Quit };
    std::uint64_t frame = 0;
    Kind kind = Kind::Move;
    glm::vec2 position{0.0f};
    std::string name;  // Button
    int line = 0;      // in the file, for messages
};

class InputRecording {
public:
    static constexpr std::size_t kMaxLineLength = 200;
    static constexpr std::size_t kMaxEvents = 1000000;  // over four hours of a move every frame
    static constexpr float kMaxCoordinate = 100000.0f;  // pixels; far beyond any screen

    // The recording, or nullopt with `error` set (file, line, what, a quote of the line). With
    // `buttons` given, a button name must be one of them; empty accepts any name.
    static std::optional<InputRecording> Parse(std::string_view text, std::string_view fileName,
                                               std::string& error,
                                               std::span<const std::string_view> buttons = {});
    static std::optional<InputRecording> Read(std::istream& in, std::string_view fileName, std::string& error,
                                              std::span<const std::string_view> buttons = {});
    static std::optional<InputRecording> Load(const std::string& path, std::string& error,
                                              std::span<const std::string_view> buttons = {});

    const std::vector<InputEvent>& events() const { return events_; }
    std::uint64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    std::optional<std::uint64_t> quitFrame() const;

    std::string ToText() const;  // the file form, one event a line
    // One event's line without its newline; positions in the shortest form that reads back exactly.
    static std::string LineOf(const InputEvent& event);
    void Add(InputEvent event) { events_.push_back(std::move(event)); }

private:
    class LineReader;
    std::vector<InputEvent> events_;
};

// ReplaySource: plays a recording into the frame loop: the pointer events of a frame set Input's
// pointer state (a press and a release in one frame make a tap), button events go to `onButton`.
class ReplaySource final : public InputSource {
public:
    ReplaySource(InputRecording recording, std::function<void(const std::string&)> onButton);
    void Sample(std::uint64_t frame) override;
    bool quitRequested() const { return quit_; }
    bool finished() const { return next_ >= recording_.events().size(); }

private:
    InputRecording recording_;
    std::function<void(const std::string&)> onButton_;
    std::size_t next_ = 0;
    bool held_ = false;
    bool quit_ = false;
};

}  // namespace engine
