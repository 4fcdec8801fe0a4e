/*
 * Keeps two tables that Register fills together: from a class name to its factory, for creating
 * components by name, and from a C++ type back to that name. RegisteredClassName also answers for
 * classes that were never registered, from their C++ name.
 */
#include "engine/data/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/core/Script.h"

namespace engine {
namespace {

struct Entry {
    std::string name;
    ComponentRegistry::Factory factory;
};

struct Registry {
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
    Registry& r = registry();
    // A type registered under two names can be created by either, but NameOf gives the later one.
    r.names[type] = name;
    r.byName[name] = Entry{name, std::move(factory)};
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = registry().byName.find(name);
    return it == registry().byName.end() ? nullptr : it->second.factory();
}

bool ComponentRegistry::Has(std::string_view name) {
    return registry().byName.contains(name);
}

const char* ComponentRegistry::NameOf(std::type_index type) {
    auto it = registry().names.find(type);
    return it == registry().names.end() ? nullptr : it->second.c_str();
}

const char* RegisteredClassName(const Component& component) {
    if (const char* name = ComponentRegistry::NameOf(typeid(component))) return name;
    // Not in the registry (a class made only by code): its C++ name without namespaces.
    static std::unordered_map<std::type_index, std::string> demangled;
    // The name is worked out once per class. The returned pointer stays good because map entries
    // do not move when the table grows.
    auto [it, added] = demangled.try_emplace(typeid(component));
    if (added) {
        int status = 0;
        char* full = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && full ? full : typeid(component).name();
        // The demangler allocates its result with malloc, so it is released with free; a null
        // result is fine here.
        std::free(full);
        // Searching back from the first '<' leaves template arguments alone: "game::Box<ns::Item>"
        // becomes "Box<ns::Item>".
        const auto colon = name.rfind("::", name.find('<'));
        it->second = colon == std::string::npos ? name : name.substr(colon + 2);
    }
    return it->second.c_str();
}

}  // namespace engine
