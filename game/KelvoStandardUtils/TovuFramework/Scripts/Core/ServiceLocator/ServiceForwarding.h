#pragma once

#include <string>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/ILoggerService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IServiceLayer.h"

// ServiceForwarding<Base>: what both service layers give, written once: GetService<T>() asks the
// running locator, and the logging short-hands forward to the logger service, which the layer
// asks the locator for once, at its first use, and keeps. ServiceLayer puts it on nothing
// (plain objects), MonoServiceLayer on engine::Behaviour (scene components); both bases are
// instantiated in ServiceForwarding.cpp.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

struct PlainObject {};  // the base of a plain layer: nothing

template <class Base>
class ServiceForwarding : public Base, public virtual Interface::IServiceLayer {
public:
    Interface::IService* ResolveService(const Interface::ServiceRequest& request) override;

    Log::ILoggerService* GetLogger();
    void LogTrace(const std::string& msg) { GetLogger()->LogTrace(msg); }
    void Log(const std::string& msg) { GetLogger()->Log(msg); }
    void LogWarning(const std::string& msg) { GetLogger()->LogWarning(msg); }
    void LogError(const std::string& msg) { GetLogger()->LogError(msg); }

protected:
    ServiceForwarding() = default;
    ServiceForwarding(const ServiceForwarding&) = default;

private:
    Log::ILoggerService* _logger = nullptr;  // the logger service lives as long as the program
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
