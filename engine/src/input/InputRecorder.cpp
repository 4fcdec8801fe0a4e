/*
 * Wraps another input source and writes what it does as text lines. Sample lets the wrapped source
 * update Input first, then reads the result back and writes the changes under that frame's number.
 * Button names wait in buttons_ until the next Sample, while a quit is written at once under the
 * last sampled frame.
 */
#include "engine/input/InputRecorder.h"

#include "engine/input/Input.h"

namespace engine {
namespace {

InputEvent Event(std::uint64_t frame, InputEvent::Kind kind, glm::vec2 position = {}, std::string name = {}) {
    InputEvent event;
    event.frame = frame;
    event.kind = kind;
    event.position = position;
    event.name = std::move(name);
    return event;
}

}  // namespace

InputRecorder::InputRecorder(InputSource& source, const std::string& path)
    : source_(source), out_(path, std::ios::binary | std::ios::trunc) {}

bool InputRecorder::isOpen() const {
    return out_.is_open() && out_.good();
}

void InputRecorder::Sample(std::uint64_t frame) {
    frame_ = frame;
    source_.Sample(frame);
    const glm::vec2 position = Input::mousePosition();
    const bool pressed = Input::GetMouseButtonDown(0);
    const bool released = Input::GetMouseButtonUp(0);
    // Down goes before Up, so a tap on frame 5 reads as "5 down 10 20", then "5 up 10 20".
    if (pressed) Write(Event(frame, InputEvent::Kind::Down, position));
    if (released) Write(Event(frame, InputEvent::Kind::Up, position));
    // The first frame's position counts as a move from the origin, where a replay starts too.
    const bool moved = position != position_ || (!sampledOnce_ && position != glm::vec2(0.0f));
    // Down and Up lines already carry the position, so a move is written just for frames without
    // either.
    if (moved && !pressed && !released) Write(Event(frame, InputEvent::Kind::Move, position));
    position_ = position;
    sampledOnce_ = true;
    for (std::string& name : buttons_)
        Write(Event(frame, InputEvent::Kind::Button, {}, std::move(name)));
    buttons_.clear();
    out_.flush();
}

void InputRecorder::RecordButton(const std::string& name) {
    buttons_.push_back(name);
}

void InputRecorder::RecordQuit() {
    // Frame 0 means nothing was sampled yet, and the reader refuses that number.
    if (quitWritten_ || frame_ == 0) return;
    quitWritten_ = true;
    Write(Event(frame_, InputEvent::Kind::Quit));
    out_.flush();
}

void InputRecorder::Write(InputEvent event) {
    out_ << InputRecording::LineOf(event) << '\n';
    ++written_;
}

}  // namespace engine
