/*
 * Keeps two lookups that Register fills together: name to factory, used by Create and Has, and C++
 * type to name, used by NameOf. RegisteredClassName goes from a live component back to its name.
 */
#include "engine/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/Script.h"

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

// Built on first use, so a registration made during static initialisation already finds the maps
// constructed.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void ComponentRegistry::Register(std::string name, std::type_index type, Factory factory) {
    Registry& r = registry();
    // A repeated name or type replaces its earlier entry.
    r.names[type] = name;
    r.byName[name] = Entry{name, std::move(factory)};
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = registry().byName.find(name);
    return it == registry().byName.end() ? nullptr : it->second.factory();
}

bool ComponentRegistry::Has(std::string_view name) { return registry().byName.contains(name); }

const char* ComponentRegistry::NameOf(std::type_index type) {
    auto it = registry().names.find(type);
    return it == registry().names.end() ? nullptr : it->second.c_str();
}

const char* RegisteredClassName(const Component& component) {
    // typeid of a reference to a polymorphic object gives its dynamic class, not Component.
    const char* name = ComponentRegistry::NameOf(typeid(component));
    return name ? name : typeid(component).name();
}

}  // namespace engine
