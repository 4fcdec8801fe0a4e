#pragma once

#include <string>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/LogHistory.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IService.h"

// ILoggerService: the framework's message sink, reached through the layers' LogTrace, Log,
// LogWarning and LogError short-hands.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Log {

class ILoggerService : public virtual ServiceLocator::Interface::IService {
public:
    virtual const LogHistoryStack& LogHistories() const = 0;  // live: later messages appear in it
    virtual void LogTrace(const std::string& msg) = 0;
    virtual void Log(const std::string& msg) = 0;
    virtual void LogWarning(const std::string& msg) = 0;
    virtual void LogError(const std::string& msg) = 0;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Log
