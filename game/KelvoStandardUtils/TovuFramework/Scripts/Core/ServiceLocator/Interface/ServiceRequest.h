#pragma once

#include <type_traits>
#include <typeindex>

// ServiceRequest: what a lookup knows about the type T of GetService<T>(): its identity, and
// whether it could be an interface at all (a concrete class never is), for types the class
// table does not list.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Interface {

struct ServiceRequest {
    std::type_index type;
    bool isAbstract = false;

    template <class T>
    static ServiceRequest For() {
        return ServiceRequest{typeid(T), std::is_abstract_v<T>};
    }
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Interface
