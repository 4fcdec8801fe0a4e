/*
 * Turns the text form of recorded input into checked events and back, and plays them into Input
 * frame by frame. Load goes through Read, and both Read and Parse hand single lines to a
 * LineReader, which collects events until the first bad line and then leaves a message with the
 * file name and line number. LineOf writes the form TakeEvent accepts, such as "12 down 100 200".
 * ReplaySource walks the events once, forwards, relying on the frame order the reader enforces.
 */
#include "engine/input/InputRecording.h"
#include "engine/data/FileReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <sstream>

#include "engine/core/CharConv.h"

#include "engine/input/Input.h"

namespace engine {
namespace {

// Splits at blanks without copying, so the views last only as long as the text behind line. A
// carriage return counts as a blank, which lets files with CRLF line ends parse the same way.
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
    // The whole word must be used up: "12a" stops at the 'a' and is refused rather than read as
    // 12.
    return ec == std::errc() && end == word.data() + word.size();
}

// from_chars reads "nan", "inf" and 1e30 as numbers; none of them is a place on a screen.
bool Coordinate(std::string_view word, float& out) {
    return Number(word, out) && std::isfinite(out) && std::fabs(out) <= InputRecording::kMaxCoordinate;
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
    // Reached by a kind not listed above; TakeEvent would refuse such a line as an unknown event.
    return "?";
}

bool IsControl(char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be -61 and pass for a control byte
    // below 0x20; the cast makes it 195.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7f;
}

// The start of a line for a message: short, and with control bytes spelled out, so a hostile line
// can neither flood the terminal nor forge or colour a line of its own.
std::string Quote(std::string_view line) {
    // Counts bytes of the line, not of the result: 40 escaped bytes grow to 160 characters.
    constexpr std::size_t kQuoted = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < line.size() && i < kQuoted; ++i) {
        const char c = line[i];
        if (IsControl(c) || c == '"' || c == '\\') {
            char escaped[8];
            // The cast keeps the value to two hex digits, so the text is four characters and a NUL
            // and fits the buffer.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + (line.size() > kQuoted ? "...\"" : "\"");
}

// A word of the line inside a message: a long one is cut, the quote after it shows the line.
std::string Word(std::string_view word) {
    constexpr std::size_t kShown = 24;
    return word.size() > kShown ? std::string(word.substr(0, kShown)) + "..." : std::string(word);
}

std::string Join(std::span<const std::string_view> names) {
    std::string out;
    for (const std::string_view name : names)
        out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

void AppendNumber(std::string& out, float value) {
    char text[32];
    const auto result = ToChars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

}  // namespace

// Reads a recording one line at a time, so a file is never held whole.
class InputRecording::LineReader {
public:
    // The file name and button list are kept as views, so the caller's storage must outlive the
    // reader.
    LineReader(std::string_view fileName, std::span<const std::string_view> buttons)
        : fileName_(fileName), buttons_(buttons) {}

    // False (and error() set) when the line is malformed.
    bool Take(std::string_view line) {
        // Counted before any check, so blank and comment lines count too and messages give the
        // line's real place in the file.
        ++lineNumber_;
        raw_ = line;
        if (line.size() > kMaxLineLength)
            return Fail("the line is longer than " + std::to_string(kMaxLineLength) + " characters");
        // Runs before the comment is cut off, so a control byte after '#' is refused as well.
        if (std::find_if(line.begin(), line.end(), IsControl) != line.end())
            return Fail(line.find('\0') != std::string_view::npos ? "the line holds a NUL byte"
                                                                  : "the line holds a control character");
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = Words(line);
        if (words.empty()) return true;
        // Checked after the return for empty lines, so blank lines and comments may still follow
        // the last permitted event.
        if (recording_.events_.size() >= kMaxEvents)
            return Fail("more than " + std::to_string(kMaxEvents) + " events in one file");
        return TakeEvent(words);
    }
    // A line cut off at the length limit; `start` is what was read of it.
    bool TakeOverlong(std::string_view start) {
        ++lineNumber_;
        raw_ = start;
        return Fail("the line is longer than " + std::to_string(kMaxLineLength) + " characters");
    }

    const std::string& error() const { return error_; }
    // Moves the events out, so this is the last call made on a reader.
    InputRecording Finish() { return std::move(recording_); }

private:
    bool TakeEvent(const std::vector<std::string_view>& words) {
        InputEvent event;
        event.line = lineNumber_;
        // Take has already returned for lines without words, so words[0] exists.
        if (!Number(words[0], event.frame) || event.frame == 0)
            return Fail("expected a frame number (1 or more) first, got '" + Word(words[0]) + "'");
        // Equal frames are allowed, since a tap puts a down and an up on the same frame; 5 after 7
        // is refused. ReplaySource stops at the first event beyond its frame and would apply an
        // out-of-order one late.
        if (event.frame < lastFrame_)
            return Fail("frame " + Word(words[0]) + " comes after frame " + std::to_string(lastFrame_));
        lastFrame_ = event.frame;
        if (words.size() < 2)
            return Fail("expected an event after the frame number (down, move, up, button, quit)");
        const std::string_view kind = words[1];
        if (kind == "down" || kind == "move" || kind == "up") {
            event.kind = kind == "down"   ? InputEvent::Kind::Down
                         : kind == "move" ? InputEvent::Kind::Move
                                          : InputEvent::Kind::Up;
            // The count includes the frame number and the kind, so extra words are refused as well
            // as missing ones.
            if (words.size() != 4) return Fail("expected X and Y after '" + Word(kind) + "'");
            if (!Coordinate(words[2], event.position.x) || !Coordinate(words[3], event.position.y))
                return Fail("expected X and Y after '" + std::string(kind) + "' as numbers from -" +
                            std::to_string(static_cast<int>(kMaxCoordinate)) + " to " +
                            std::to_string(static_cast<int>(kMaxCoordinate)));
        } else if (kind == "button") {
            if (words.size() != 3) return Fail("expected one button name after 'button'");
            // An empty list turns the name check off, and any single word is accepted.
            if (!buttons_.empty() && std::find(buttons_.begin(), buttons_.end(), words[2]) == buttons_.end())
                return Fail("unknown button '" + Word(words[2]) + "' (" + Join(buttons_) + ")");
            event.kind = InputEvent::Kind::Button;
            event.name = std::string(words[2]);
        } else if (kind == "quit") {
            if (words.size() != 2) return Fail("nothing may follow 'quit'");
            event.kind = InputEvent::Kind::Quit;
        } else {
            return Fail("unknown event '" + Word(kind) + "' (down, move, up, button, quit)");
        }
        recording_.events_.push_back(std::move(event));
        return true;
    }

    // Returns false so that callers can return its result directly. A third line "3 jump" in
    // demo.txt gives: demo.txt:3: unknown event 'jump' (down, move, up, button, quit): "3 jump".
    bool Fail(const std::string& what) {
        error_ =
            std::string(fileName_) + ":" + std::to_string(lineNumber_) + ": " + what + ": " + Quote(raw_);
        return false;
    }

    std::string_view fileName_;
    std::span<const std::string_view> buttons_;
    InputRecording recording_;
    std::string_view raw_;
    std::string error_;
    int lineNumber_ = 0;
    std::uint64_t lastFrame_ = 0;
};

std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string_view fileName,
                                                    std::string& error,
                                                    std::span<const std::string_view> buttons) {
    LineReader reader(fileName, buttons);
    std::size_t pos = 0;
    // The <= lets the piece after the last newline through, even when it is empty. "1 quit\n" has
    // 7 characters: the first pass takes 0 to 6, the second takes an empty line at 7, and pos 8
    // ends the loop. Empty text gives one empty line and a recording without events.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        if (!reader.Take(text.substr(pos, end - pos))) {
            error = reader.error();
            return std::nullopt;
        }
        pos = end + 1;
    }
    return reader.Finish();
}

std::optional<InputRecording> InputRecording::Read(std::istream& in, std::string_view fileName,
                                                   std::string& error,
                                                   std::span<const std::string_view> buttons) {
    LineReader reader(fileName, buttons);
    std::string line;
    for (;;) {
        line.clear();
        bool ended = false, overlong = false;
        for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
            if (c == '\n') {
                ended = true;
                break;
            }
            // Tested before the character is added, so a line of exactly kMaxLineLength passes if
            // a newline or the end comes next. One character more stops the reading there, which
            // bounds the memory a file without newlines can take.
            if (line.size() == kMaxLineLength) {
                overlong = true;
                break;
            }
            line += static_cast<char>(c);
        }
        // Neither a newline nor the limit ended the line, so the stream did. What was read still
        // goes to Take before the loop ends, so a last line needs no newline.
        const bool atEnd = !ended && !overlong;
        if (overlong ? !reader.TakeOverlong(line) : !reader.Take(line)) {
            error = reader.error();
            return std::nullopt;
        }
        if (atEnd) break;
    }
    // get() returns eof for a read error as well as for the real end; without this test a
    // recording cut short by an error would pass as complete.
    if (in.bad()) {
        error = std::string(fileName) + ": could not read the input file";
        return std::nullopt;
    }
    return reader.Finish();
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error,
                                                   std::span<const std::string_view> buttons) {
    std::string why;
    const auto text = FileReader::ReadText(path, why);
    if (!text) {
        error = path + ": " + why;
        return std::nullopt;
    }
    std::istringstream in(*text);
    return Read(in, path, error, buttons);
}

// Frames never decrease in a parsed recording, so the first quit found is also the earliest.
std::optional<std::uint64_t> InputRecording::quitFrame() const {
    for (const auto& e : events_)
        if (e.kind == InputEvent::Kind::Quit) return e.frame;
    return std::nullopt;
}

// Gives the line without its newline, which callers add. A button name must be one word without
// '#', because TakeEvent expects exactly three words and Take cuts the line at '#'.
std::string InputRecording::LineOf(const InputEvent& e) {
    std::string out = std::to_string(e.frame) + ' ' + KindName(e.kind);
    if (e.kind == InputEvent::Kind::Button) out += ' ' + e.name;
    if (e.kind == InputEvent::Kind::Down || e.kind == InputEvent::Kind::Move ||
        e.kind == InputEvent::Kind::Up) {
        out += ' ';
        AppendNumber(out, e.position.x);
        out += ' ';
        AppendNumber(out, e.position.y);
    }
    return out;
}

std::string InputRecording::ToText() const {
    std::string out;
    for (const auto& e : events_)
        out += LineOf(e) + '\n';
    return out;
}

// onButton must hold a callable if the recording has button events, as calling an empty
// std::function throws.
ReplaySource::ReplaySource(InputRecording recording, std::function<void(const std::string&)> onButton)
    : recording_(std::move(recording)), onButton_(std::move(onButton)) {}

void ReplaySource::Sample(std::uint64_t frame) {
    const auto& events = recording_.events();
    bool pressed = false, released = false;
    // Starts from the current position, so a frame without pointer events leaves the pointer where
    // it was.
    glm::vec2 position = Input::mousePosition();
    std::vector<std::string> buttons;
    // Takes in events of skipped frames too: Sample(3) followed by Sample(6) applies frames 4, 5
    // and 6 together, and the last position wins.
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
                // Only raises the flag; the frame's remaining events still apply.
                quit_ = true;
                break;
        }
    }
    // Press and release fell in one sample while the pointer was up. SetPointer takes just the
    // final state, so going from up to up it would report neither edge; SetTap reports both.
    if (pressed && released && !held_) {
        Input::SetTap(position);
    } else {
        if (pressed) held_ = true;
        if (released) held_ = false;
        Input::SetPointer(held_, position);
    }
    // Called last, so the callbacks see this frame's pointer state in Input.
    for (const auto& name : buttons)
        onButton_(name);
}

}  // namespace engine
