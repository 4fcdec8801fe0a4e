#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <engine/core/Component.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Attribute/ClassMarkers.h"

// The framework's two roots, reached through a row's casts below.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Interface {
class IService;
}
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command::Interface {
class ICommand;
}

// ClassEntry: one row of a class table, the framework's stand-in for reflection. A table lists
// the classes of an application in declaration order; the locator discovers services and the
// boot class from its rows' markers, the command service its bound commands, and the engine's
// data loader creates components through createComponent. The table and its rows are owned by
// whoever made them (the game's is game/ClassTable.cpp) and must outlive every locator on them.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

using ServiceRoot = Interface::IService;
using CommandRoot = Command::Interface::ICommand;

struct ClassEntry {
    std::string name;      // as data files write it: "GameManager"
    std::string fullName;  // with its namespace, dotted: "Assets.KelvoSDK.Scripts.GameManager"
    std::type_index type;
    bool isComponent = false;
    std::vector<std::string> interfaces;  // implemented interfaces, in declaration order
    Attribute::ClassMarkers markers;
    std::function<std::unique_ptr<engine::Component>()> createComponent;  // components only

    // An interface row: `interfaces` then lists every interface it extends (directly or not),
    // which is how the service locator tells a service interface ("extends IService") apart.
    bool isInterface = false;
    // Plain classes with a parameterless constructor: a new instance, owned by whoever keeps it.
    std::function<std::shared_ptr<void>()> createPlain;
    // The object made by createComponent or createPlain (its .get(), as void*) seen through the
    // framework's roots; empty when the class does not implement that root.
    std::function<ServiceRoot*(void*)> asService;
    std::function<CommandRoot*(void*)> asCommand;
};

// Fills createPlain, asService and asCommand of a class row from what T is. Only instantiate it
// where T is complete (its own header included).
template <class T>
void AddObjectAccess(ClassEntry& entry) {
    const bool isComponent = entry.isComponent;
    // Back from void* to T*: a component arrives as the engine::Component* the factory made.
    auto self = [isComponent](void* object) -> T* {
        if constexpr (std::is_base_of_v<engine::Component, T>)
            if (isComponent) return static_cast<T*>(static_cast<engine::Component*>(object));
        return static_cast<T*>(object);
    };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                  !std::is_base_of_v<engine::Component, T>)
        entry.createPlain = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    if constexpr (std::is_base_of_v<ServiceRoot, T>)
        entry.asService = [self](void* object) -> ServiceRoot* { return self(object); };
    if constexpr (std::is_base_of_v<CommandRoot, T>)
        entry.asCommand = [self](void* object) -> CommandRoot* { return self(object); };
}

// A row with no factories and no casts yet.
inline ClassEntry BareEntry(std::string name, std::string fullName, std::type_index type, bool isComponent,
                            std::vector<std::string> interfaces, Attribute::ClassMarkers markers) {
    return ClassEntry{std::move(name),
                      std::move(fullName),
                      type,
                      isComponent,
                      std::move(interfaces),
                      std::move(markers),
                      nullptr,
                      false,
                      nullptr,
                      nullptr,
                      nullptr};
}

// Rows for tables built by hand (the tests' small tables use these too).
template <class T>
ClassEntry ComponentEntry(std::string name, std::string fullName, std::vector<std::string> interfaces = {},
                          Attribute::ClassMarkers markers = {}) {
    ClassEntry entry = BareEntry(std::move(name), std::move(fullName), typeid(T), true, std::move(interfaces),
                                 std::move(markers));
    // A component without a parameterless constructor (the locator needs its table) gets its
    // factory from the table that lists it.
    if constexpr (std::is_default_constructible_v<T>)
        entry.createComponent = [] { return std::unique_ptr<engine::Component>(new T()); };
    AddObjectAccess<T>(entry);
    return entry;
}

template <class T>
ClassEntry PlainEntry(std::string name, std::string fullName, std::vector<std::string> interfaces = {},
                      Attribute::ClassMarkers markers = {}) {
    ClassEntry entry = BareEntry(std::move(name), std::move(fullName), typeid(T), false,
                                 std::move(interfaces), std::move(markers));
    AddObjectAccess<T>(entry);
    return entry;
}

// `extends`: every interface T extends, directly or through others.
template <class T>
ClassEntry InterfaceEntry(std::string name, std::string fullName, std::vector<std::string> extends = {}) {
    ClassEntry entry =
        BareEntry(std::move(name), std::move(fullName), typeid(T), false, std::move(extends), {});
    entry.isInterface = true;
    return entry;
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
