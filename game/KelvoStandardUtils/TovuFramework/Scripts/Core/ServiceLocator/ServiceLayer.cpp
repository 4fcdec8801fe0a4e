/*
 * Passes a plain object's service requests to the running locator, which throws if none is up, and
 * looks the logger up only while no pointer to it is held.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLayer.h"

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLocator.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

Interface::IService* ServiceLayer::ResolveService(const Interface::ServiceRequest& request) {
    return ServiceLocator::Running().ResolveService(request);
}

Log::ILoggerService* ServiceLayer::GetLogger() {
    if (!_logger) _logger = GetService<Log::ILoggerService>();
    return _logger;
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
