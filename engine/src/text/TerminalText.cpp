/*
 * Renders marked-up text as ANSI escape sequences, one self-contained group per run, and ends with
 * a reset so nothing colours later output.
 */
#include "engine/text/TerminalText.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Color.h"
#include "engine/text/RichText.h"

namespace engine {
namespace {

// A colour no markup names, standing for "the terminal's own colour" outside every tag.
constexpr Color kTerminalColour{-1.0f, -1.0f, -1.0f, -1.0f};

}  // namespace

std::string RichTextForTerminal(std::string_view text, std::string_view levelCode) {
    std::string out;
    for (const TextRun& run : ParseRichText(text, kTerminalColour)) {
        // Resetting first keeps the previous run's bold or colour from leaking in. The level code
        // follows, so the run's own colour can override it.
        out += "\033[0m";
        out += levelCode;
        if (run.bold) out += "\033[1m";
        if (run.color != kTerminalColour) {
            char code[32];
            auto channel = [](float c) {
                // Adding 0.5 rounds to nearest: 0.5 gives 128. Alpha is not sent.
                return static_cast<int>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            std::snprintf(code, sizeof code, "\033[38;2;%d;%d;%dm", channel(run.color.r),
                          channel(run.color.g), channel(run.color.b));
            out += code;
        }
        out += run.text;
    }
    return out + "\033[0m";
}

}  // namespace engine
