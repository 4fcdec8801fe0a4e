/*
 * Sends service requests to whichever locator is running at the time of the call, while the logger
 * is looked up once and its pointer reused.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceForwarding.h"

#include <engine/core/Component.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLocator.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

template <class Base>
Interface::IService* ServiceForwarding<Base>::ResolveService(const Interface::ServiceRequest& request) {
    return ServiceLocator::Running().ResolveService(request);
}

template <class Base>
Log::ILoggerService* ServiceForwarding<Base>::GetLogger() {
    if (!_logger) _logger = this->template GetService<Log::ILoggerService>();
    return _logger;
}

// The template bodies are visible only in this source file, so a layer on another Base needs its
// own line here to link.
template class ServiceForwarding<PlainObject>;
template class ServiceForwarding<engine::Behaviour>;

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
