/*
 * Each log call stores its message first and compares logLevel afterwards, so a message too minor
 * to print still reaches the history. The comparisons rely on the numeric order of LogLevel, where
 * a higher value prints more. Awake checks the range once; a later change to logLevel is used as
 * it stands.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/LoggerService.h"

#include <cstdint>
#include <string>

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Log {

void LoggerService::Awake() {
    const auto value = static_cast<std::int32_t>(logLevel);
    if (value >= static_cast<std::int32_t>(LogLevel::ErrorOnly) &&
        value <= static_cast<std::int32_t>(LogLevel::Verbose))
        return;
    engine::Console::LogWarning("LoggerService on " + gameObject().Path() + ": logLevel " +
                                std::to_string(value) +
                                " is not a log level (0 ErrorOnly .. 3 Verbose); using 2 (Info)");
    logLevel = LogLevel::Info;
}

void LoggerService::LogTrace(const std::string& msg) {
    RecordToHistory(msg);
    if (logLevel >= LogLevel::Verbose) engine::Console::Log(msg);
}

void LoggerService::Log(const std::string& msg) {
    RecordToHistory(msg);
    if (logLevel >= LogLevel::Info) engine::Console::Log(msg);
}

void LoggerService::LogWarning(const std::string& msg) {
    RecordToHistory(msg);
    if (logLevel >= LogLevel::WarningAndErrors) engine::Console::LogWarning(msg);
}

void LoggerService::LogError(const std::string& msg) {
    RecordToHistory(msg);
    engine::Console::LogError(msg);
}

void LoggerService::RecordToHistory(const std::string& msg) {
    // New entries go to the front, which leaves the oldest at the back: with 10000 held, the next
    // message makes 10001 and the pop below drops the oldest.
    _logHistories.push_front(LogHistory{logLevel, msg, engine::Time::time()});
    if (_logHistories.size() > kHistoryCap) _logHistories.pop_back();
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Log
