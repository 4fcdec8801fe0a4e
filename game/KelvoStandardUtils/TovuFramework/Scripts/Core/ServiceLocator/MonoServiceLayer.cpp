/*
 * Passes a component layer's service requests to the running locator, and keeps the logger pointer
 * after the first request so that later log calls skip the lookup.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/MonoServiceLayer.h"

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLocator.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

Interface::IService* MonoServiceLayer::ResolveService(const Interface::ServiceRequest& request) {
    return ServiceLocator::Running().ResolveService(request);
}

Log::ILoggerService* MonoServiceLayer::GetLogger() {
    if (!_logger) _logger = GetService<Log::ILoggerService>();
    return _logger;
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
