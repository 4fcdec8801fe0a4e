#pragma once

#include <string>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/ILoggerService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IServiceLayer.h"

// ServiceLayer: the base of the framework's plain objects (services, commands). GetService<T>()
// asks the running locator; the logging short-hands forward to the logger service, which the
// layer asks the locator for once, at its first use, and keeps.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

class ServiceLayer : public virtual Interface::IServiceLayer {
public:
    Interface::IService* ResolveService(const Interface::ServiceRequest& request) override;

    Log::ILoggerService* GetLogger();
    void LogTrace(const std::string& msg) { GetLogger()->LogTrace(msg); }
    void Log(const std::string& msg) { GetLogger()->Log(msg); }
    void LogWarning(const std::string& msg) { GetLogger()->LogWarning(msg); }
    void LogError(const std::string& msg) { GetLogger()->LogError(msg); }

protected:
    ServiceLayer() = default;
    ServiceLayer(const ServiceLayer&) = default;

private:
    Log::ILoggerService* _logger = nullptr;  // the logger service lives as long as the program
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
