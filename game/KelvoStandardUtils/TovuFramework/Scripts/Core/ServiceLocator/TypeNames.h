#pragma once

#include <string>
#include <typeindex>

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

// The C++ name of a type without its namespaces or enclosing classes ("ILoggerService"), as the
// framework's messages name classes.
std::string SimpleTypeName(std::type_index type);

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
