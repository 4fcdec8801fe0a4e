#include "engine/input/InputRecording.h"

#include <charconv>

#include <fstream>
#include <sstream>
#include "engine/core/CharConv.h"

#include "engine/input/Input.h"

namespace engine {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T>
bool Number(std::string_view word, T& out) {
    const auto [end, ec] = FromChars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

const char* KindName(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::Down:
            return "down";
        case InputEvent::Kind::Move:
            return "move";
        case InputEvent::Kind::Up:
            return "up";
        case InputEvent::Kind::Button:
            return "button";
        case InputEvent::Kind::Quit:
            return "quit";
    }
    return "?";
}

}  // namespace

std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string_view fileName,
                                                    std::string& error) {
    InputRecording recording;
    int lineNumber = 0;
    std::uint64_t lastFrame = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        InputEvent event;
        event.line = lineNumber;
        if (!Number(words[0], event.frame) || event.frame == 0)
            return fail("expected a frame number (1 or more) first, got '" + std::string(words[0]) + "'");
        if (event.frame < lastFrame)
            return fail("frame " + std::string(words[0]) + " comes after frame " + std::to_string(lastFrame));
        lastFrame = event.frame;
        if (words.size() < 2)
            return fail("expected an event after the frame number (down, move, up, button, quit)");
        const std::string_view kind = words[1];
        if (kind == "down" || kind == "move" || kind == "up") {
            event.kind = kind == "down"   ? InputEvent::Kind::Down
                         : kind == "move" ? InputEvent::Kind::Move
                                          : InputEvent::Kind::Up;
            if (words.size() != 4 || !Number(words[2], event.position.x) ||
                !Number(words[3], event.position.y))
                return fail("expected X and Y after '" + std::string(kind) + "'");
        } else if (kind == "button") {
            if (words.size() != 3) return fail("expected one button name after 'button'");
            event.kind = InputEvent::Kind::Button;
            event.name = std::string(words[2]);
        } else if (kind == "quit") {
            if (words.size() != 2) return fail("nothing may follow 'quit'");
            event.kind = InputEvent::Kind::Quit;
        } else {
            return fail("unknown event '" + std::string(kind) + "' (down, move, up, button, quit)");
        }
        recording.events_.push_back(std::move(event));
    }
    return recording;
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the input file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

std::optional<std::uint64_t> InputRecording::quitFrame() const {
    for (const auto& e : events_)
        if (e.kind == InputEvent::Kind::Quit) return e.frame;
    return std::nullopt;
}

std::string InputRecording::ToText() const {
    std::ostringstream out;
    for (const auto& e : events_) {
        out << e.frame << ' ' << KindName(e.kind);
        if (e.kind == InputEvent::Kind::Button) out << ' ' << e.name;
        if (e.kind == InputEvent::Kind::Down || e.kind == InputEvent::Kind::Move ||
            e.kind == InputEvent::Kind::Up)
            out << ' ' << e.position.x << ' ' << e.position.y;
        out << '\n';
    }
    return out.str();
}

ReplaySource::ReplaySource(InputRecording recording, std::function<void(const std::string&)> onButton)
    : recording_(std::move(recording)), onButton_(std::move(onButton)) {}

void ReplaySource::Sample(std::uint64_t frame) {
    const auto& events = recording_.events();
    bool pressed = false, released = false;
    glm::vec2 position = Input::mousePosition();
    std::vector<std::string> buttons;
    for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
        const InputEvent& e = events[next_];
        switch (e.kind) {
            case InputEvent::Kind::Down:
                pressed = true;
                position = e.position;
                break;
            case InputEvent::Kind::Move:
                position = e.position;
                break;
            case InputEvent::Kind::Up:
                released = true;
                position = e.position;
                break;
            case InputEvent::Kind::Button:
                buttons.push_back(e.name);
                break;
            case InputEvent::Kind::Quit:
                quit_ = true;
                break;
        }
    }
    if (pressed && released && !held_) {
        Input::SetTap(position);
    } else {
        if (pressed) held_ = true;
        if (released) held_ = false;
        Input::SetPointer(held_, position);
    }
    for (const auto& name : buttons)
        onButton_(name);
}

}  // namespace engine
