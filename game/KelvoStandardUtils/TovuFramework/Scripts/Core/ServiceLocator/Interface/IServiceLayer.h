#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/ServiceRequest.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/TypeNames.h"

// IServiceLayer: anything that hands out services by their interface — the locator itself and
// the two layer bases every framework object derives from.
//
//   ILoggerService* logger = GetService<ILoggerService>();
//
// GetService<T>() returns the running service registered under interface T, creating it first
// when it is not running yet; the pointer stays valid for the life of the program (services are
// never disposed). Errors (T not an interface, no service for T) are thrown with the locator's
// texts. A C++ template cannot be virtual, so the overridable part is ResolveService, which
// GetService<T>() calls once per request.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Interface {

class IServiceLayer {
public:
    virtual ~IServiceLayer() = default;

    template <class T>
    T* GetService() {
        static_assert(std::is_polymorphic_v<T>, "GetService<T>(): T is a service interface");
        T* service = dynamic_cast<T*>(ResolveService(ServiceRequest::For<T>()));
        if (!service)
            throw std::logic_error("ServiceLocator: the service registered as " + SimpleTypeName(typeid(T)) +
                                   " does not implement it; check its row in the class table");
        return service;
    }

    // The running service for the requested interface (never null: failures throw).
    virtual IService* ResolveService(const ServiceRequest& request) = 0;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Interface
