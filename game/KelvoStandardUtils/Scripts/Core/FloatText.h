#pragma once

#include <charconv>
#include <string>

#include <engine/core/CharConv.h>

namespace KelvoStandardUtils::Scripts::Core {

// A float in its shortest exact decimal form ("12.5", "0", "0.1"), as the framework's log lines
// write numbers.
inline std::string FloatText(float value) {
    char text[32];
    const auto result = engine::ToChars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace KelvoStandardUtils::Scripts::Core
