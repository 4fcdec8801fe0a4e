/*
 * Demangles a type's name through the C++ ABI and cuts its qualifiers, falling back to the raw
 * mangled name when demangling fails.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

std::string SimpleTypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string name = status == 0 && full ? full.get() : type.name();
    // Template arguments keep their own namespaces: cut only before the first '<'.
    const auto colon = name.rfind("::", name.find('<'));
    // The +2 skips the "::" itself: "a::b::Foo<c::Bar>" gives "Foo<c::Bar>".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
