#pragma once

#include <string>

#include <engine/core/Component.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/ILoggerService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IServiceLayer.h"

// MonoServiceLayer: ServiceLayer for scene components — the same GetService<T>() and logging
// short-hands, the logger asked for once per component. Concrete classes derive through
// engine::Script<Derived, Base> as every component does.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

class MonoServiceLayer : public engine::Behaviour, public virtual Interface::IServiceLayer {
public:
    Interface::IService* ResolveService(const Interface::ServiceRequest& request) override;

    Log::ILoggerService* GetLogger();
    void LogTrace(const std::string& msg) { GetLogger()->LogTrace(msg); }
    void Log(const std::string& msg) { GetLogger()->Log(msg); }
    void LogWarning(const std::string& msg) { GetLogger()->LogWarning(msg); }
    void LogError(const std::string& msg) { GetLogger()->LogError(msg); }

protected:
    MonoServiceLayer() = default;
    MonoServiceLayer(const MonoServiceLayer&) = default;

private:
    Log::ILoggerService* _logger = nullptr;  // the logger service lives as long as the program
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
