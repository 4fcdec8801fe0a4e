#pragma once

#include <cstdint>

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Log {

// How much the logger service prints; every level still records every message.
enum class LogLevel : std::int32_t {
    ErrorOnly = 0,
    WarningAndErrors = 1,
    Info = 2,
    Verbose = 3,
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Log
