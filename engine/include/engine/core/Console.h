#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Console: the engine's log. Every line goes to every sink: the terminal, an in-memory capture
// that tests read, and an optional log file. Rich-text tags (<b>, <color=...>) are part of the
// text: a file, a pipe and the capture get them as they stand; the terminal sink, when it writes
// to a TTY, colours warnings and errors and, once the engine's start-up has given it the rich-text
// reading (SetTerminalMarkup), shows the tags as bold and colour instead. Main thread only.
namespace engine {

enum class LogLevel { Info, Warning, Error };

struct ConsoleLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class ConsoleSink {
public:
    virtual ~ConsoleSink() = default;
    virtual void Write(const ConsoleLine& line) = 0;
};

class Console {
public:
    // Writing
    static void Log(std::string_view text);         // an information line
    static void LogWarning(std::string_view text);  // a warning line
    static void LogError(std::string_view text);    // an error line
    static void Write(LogLevel level, std::string_view text);

    // Sinks. The terminal sink is installed at start-up; AddSink keeps the sink until RemoveSink.
    static void AddSink(std::shared_ptr<ConsoleSink> sink);
    static void RemoveSink(const std::shared_ptr<ConsoleSink>& sink);
    static void SetTerminalEnabled(bool enabled);  // tests switch the terminal off
    // Lines below `lowest` go to every sink but the terminal (a run whose log file keeps them all
    // shows only warnings and errors); LogLevel::Info, the default, shows every line.
    static void SetTerminalLevel(LogLevel lowest);
    // How a TTY shows a line: the text and its level's escape code in, what to print out. The
    // console knows no markup itself; text/TerminalText.h reads it. Null: the text as written.
    using TerminalMarkup = std::string (*)(std::string_view text, std::string_view levelCode);
    static void SetTerminalMarkup(TerminalMarkup markup);
    static bool OpenLogFile(const std::string& path);  // false (with a warning) if it cannot be opened
    static void CloseLogFile();
};

// CaptureSink: keeps every line written while it is installed. ConsoleCapture installs one for
// its own lifetime, which is how tests read what the game wrote.
class CaptureSink final : public ConsoleSink {
public:
    void Write(const ConsoleLine& line) override { lines.push_back(line); }
    std::vector<ConsoleLine> lines;
};

class ConsoleCapture {
public:
    ConsoleCapture();   // installs the sink
    ~ConsoleCapture();  // removes it
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<ConsoleLine>& lines() const { return sink_->lines; }
    std::vector<std::string> texts() const;            // just the texts, in order
    bool Contains(std::string_view text) const;        // some line equals text
    std::size_t CountOf(std::string_view text) const;  // lines equal to text
    void Clear() { sink_->lines.clear(); }

private:
    std::shared_ptr<CaptureSink> sink_;
};

}  // namespace engine
