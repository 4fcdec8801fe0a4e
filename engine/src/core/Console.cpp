/*
 * Hands each logged line to every sink on one shared list. The terminal sink is on it from the
 * start; the log file and any ConsoleCapture join and leave by AddSink and RemoveSink. The list
 * and the terminal's settings live in a single State, built on first use.
 */
#include "engine/core/Console.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace engine {
namespace {

class TerminalSink final : public ConsoleSink {
public:
    void Write(const ConsoleLine& line) override {
        // Levels compare by their enum order: with `lowest` at Warning, Info lines are dropped and
        // errors still pass.
        if (!enabled || line.level < lowest) return;
        FILE* out = line.level == LogLevel::Info ? stdout : stderr;
        // Asked for each line and its own stream, since stdout and stderr can be redirected
        // separately. A redirected stream gets the bare text without colour codes.
        if (isatty(fileno(out)) == 0) {
            std::fprintf(out, "%s\n", line.text.c_str());
        } else {
            const char* level = line.level == LogLevel::Warning ? "\033[33m"
                                : line.level == LogLevel::Error ? "\033[31m"
                                                                : "";
            // A markup function gets the raw text and the level's colour code (empty for Info),
            // and its result is printed as it is: the reset code is added only when there is no
            // markup.
            const std::string shown = markup ? markup(line.text, level) : level + line.text + "\033[0m";
            std::fprintf(out, "%s\n", shown.c_str());
        }
        std::fflush(out);
    }
    bool enabled = true;
    LogLevel lowest = LogLevel::Info;
    Console::TerminalMarkup markup = nullptr;
};

class FileSink final : public ConsoleSink {
public:
    explicit FileSink(const std::string& path) : file(path, std::ios::app) {}
    void Write(const ConsoleLine& line) override {
        // Indexed by the numeric value of the level, so the entries must follow the order of
        // LogLevel. A warning "low memory" is written as "warning: low memory".
        static const char* const kLevel[] = {"", "warning: ", "error: "};
        file << kLevel[static_cast<int>(line.level)] << line.text << '\n';
        file.flush();
    }
    std::ofstream file;
};

struct State {
    // Must stay declared before `sinks`, whose initialiser copies this pointer; members are
    // initialised in declaration order.
    std::shared_ptr<TerminalSink> terminal = std::make_shared<TerminalSink>();
    std::shared_ptr<FileSink> file;
    std::vector<std::shared_ptr<ConsoleSink>> sinks{terminal};
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Console::Write(LogLevel level, std::string_view text) {
    const ConsoleLine line{level, std::string(text)};
    // A sink may add or remove sinks while writing (a capture ending), so write to a copy.
    const auto sinks = state().sinks;
    // The copied pointers keep a sink alive until the loop ends even if it is removed meanwhile. A
    // sink added during the loop gets its first line at the next Write.
    for (const auto& sink : sinks)
        sink->Write(line);
}

void Console::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Console::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Console::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Console::AddSink(std::shared_ptr<ConsoleSink> sink) {
    state().sinks.push_back(std::move(sink));
}

void Console::RemoveSink(const std::shared_ptr<ConsoleSink>& sink) {
    std::erase(state().sinks, sink);
}

void Console::SetTerminalEnabled(bool enabled) {
    state().terminal->enabled = enabled;
}

void Console::SetTerminalLevel(LogLevel lowest) {
    state().terminal->lowest = lowest;
}

void Console::SetTerminalMarkup(TerminalMarkup markup) {
    state().terminal->markup = markup;
}

bool Console::OpenLogFile(const std::string& path) {
    // The old file is closed before the new one is tried, so a failed open leaves no log file at
    // all.
    CloseLogFile();
    auto sink = std::make_shared<FileSink>(path);
    if (!sink->file) {
        LogWarning("Console: cannot open the log file " + path + "; logging to the terminal only");
        return false;
    }
    // Kept here as well as on the sink list, so that CloseLogFile knows which sink to take off.
    state().file = sink;
    AddSink(sink);
    return true;
}

void Console::CloseLogFile() {
    if (!state().file) return;
    RemoveSink(state().file);
    state().file.reset();
}

// Collects lines from construction to destruction; the other sinks go on receiving them too.
ConsoleCapture::ConsoleCapture() : sink_(std::make_shared<CaptureSink>()) {
    Console::AddSink(sink_);
}

ConsoleCapture::~ConsoleCapture() {
    Console::RemoveSink(sink_);
}

std::vector<std::string> ConsoleCapture::texts() const {
    std::vector<std::string> out;
    out.reserve(sink_->lines.size());
    for (const auto& line : sink_->lines)
        out.push_back(line.text);
    return out;
}

bool ConsoleCapture::Contains(std::string_view text) const {
    return CountOf(text) > 0;
}

// Compares whole lines, not parts of them: with "a" and "ab" captured, the count of "a" is 1.
std::size_t ConsoleCapture::CountOf(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                                  [&](const auto& l) { return l.text == text; }));
}

}  // namespace engine
