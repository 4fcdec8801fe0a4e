// Recorded input files: any bytes must parse or be refused with one line, and what parses must
// write back in a form that parses to the same events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <engine/input/InputRecording.h>

namespace {

const std::string_view kButtons[] = {"PlayButton", "PauseButton", "ResumeButton", "HomeButton"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto recording = engine::InputRecording::Parse(text, "fuzz.txt", error, kButtons);
    if (!recording) {
        if (error.empty() || error.find('\n') != std::string::npos || error.size() > 400) __builtin_trap();
        return 0;
    }
    const std::string written = recording->ToText();
    const auto again = engine::InputRecording::Parse(written, "written.txt", error, kButtons);
    if (!again || again->ToText() != written) __builtin_trap();
    return 0;
}
