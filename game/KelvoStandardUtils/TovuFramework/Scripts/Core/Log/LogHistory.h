#pragma once

#include <deque>
#include <string>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/LogLevel.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Log {

// One recorded message.
class LogHistory {
public:
    LogLevel level = LogLevel::Info;  // the logger's level when it was recorded, not the call's severity
    std::string msg;
    float time = 0.0f;  // seconds of scaled game time since start
};

// The history as a stack: the most recent message first.
using LogHistoryStack = std::deque<LogHistory>;

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Log
