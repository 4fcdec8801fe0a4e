#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceForwarding.h"

// ServiceLayer: the base of the framework's plain objects (services, commands). GetService<T>()
// asks the running locator; the logging short-hands forward to the logger service, which the
// layer asks the locator for once, at its first use, and keeps (ServiceForwarding.h).
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

class ServiceLayer : public ServiceForwarding<PlainObject> {
protected:
    ServiceLayer() = default;
    ServiceLayer(const ServiceLayer&) = default;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
