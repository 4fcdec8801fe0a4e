#pragma once

#include <cstddef>
#include <string>

#include <engine/core/Script.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/ILoggerService.h"

// LoggerService: records every message in its history and prints it to the engine console when
// its severity passes logLevel:
//   LogTrace    printed at Verbose                          (information line)
//   Log         printed at Info and Verbose                 (information line)
//   LogWarning  printed at WarningAndErrors, Info, Verbose  (warning line)
//   LogError    printed at every level                      (error line)
// The printed text is the message alone. The locator creates it at start-up on its own
// persistent object "LoggerService".
//
// The history keeps the newest kHistoryCap messages: a run of hours with a chatty framework
// object would otherwise grow it without bound on a phone, and nothing reads old entries.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Log {

class LoggerService : public engine::Script<LoggerService>, public virtual ILoggerService {
public:
    static constexpr std::size_t kHistoryCap = 10000;

    template <class V>
    void Fields(V& v) {
        v("logLevel", logLevel);
    }

    void Awake() override;  // an out-of-range logLevel from a data file falls back to Info, with a warning

    const LogHistoryStack& LogHistories() const override { return _logHistories; }
    void LogTrace(const std::string& msg) override;
    void Log(const std::string& msg) override;
    void LogWarning(const std::string& msg) override;
    void LogError(const std::string& msg) override;
    void Initialize() override {}

    LogLevel logLevel = LogLevel::Info;

private:
    void RecordToHistory(const std::string& msg);

    LogHistoryStack _logHistories;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Log
