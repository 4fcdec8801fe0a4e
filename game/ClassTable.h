#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <engine/core/Component.h>

// The service framework's two roots, reached through the table's casts below.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Interface {
class IService;
}
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command::Interface {
class ICommand;
}
using ServiceRoot = KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Interface::IService;
using CommandRoot = KelvoStandardUtils::TovuFramework::Scripts::Core::Command::Interface::ICommand;

// The game's one registration table: every class of the game in declaration order, with what
// the engine and the service framework need to know about it. Nothing else in the game uses
// reflection: data files create components by `name` through it, the service locator and the
// command service discover their classes from its markers.
struct ClassMarkers {
    bool service = false;   // a service the locator creates
    bool isLazy = false;    // ... on first request instead of at start-up
    bool bootGame = false;  // the boot class, created a frame after the services
    std::string bindEvent;  // a command class run when this event name fires
};

struct ClassEntry {
    std::string name;      // as data files write it: "GameManager"
    std::string fullName;  // with its namespace, dotted: "Assets.KelvoSDK.Scripts.GameManager"
    std::type_index type;
    bool isComponent = false;
    std::vector<std::string> interfaces;  // implemented interfaces, in declaration order
    ClassMarkers markers;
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
                            std::vector<std::string> interfaces, ClassMarkers markers) {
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
                          ClassMarkers markers = {}) {
    ClassEntry entry = BareEntry(std::move(name), std::move(fullName), typeid(T), true, std::move(interfaces),
                                 std::move(markers));
    entry.createComponent = [] { return std::unique_ptr<engine::Component>(new T()); };
    AddObjectAccess<T>(entry);
    return entry;
}

template <class T>
ClassEntry PlainEntry(std::string name, std::string fullName, std::vector<std::string> interfaces = {},
                      ClassMarkers markers = {}) {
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

// The game's table (game/ClassTable.cpp).
const std::vector<ClassEntry>& GameClassTable();

// The layer of the brush strokes, named "Draw" in data files.
constexpr int kDrawLayer = 8;
constexpr int kMainMenuLayer = 9;  // "Main Menu": the main menu's buttons

// Registers every component class of the table with the engine's ComponentRegistry, names the
// game's layers and adds the service framework's start hook (InitServiceLocator::LoadMain, run by
// World::RunStartHooks).
// Call once at start-up, before the first data file is read; calling it again does nothing.
void RegisterGameClasses();

// The full name of a registered type ("Assets.KelvoSDK.Scripts.LumoLevelManager"), or its C++
// name when it is not in the table.
std::string FullTypeName(std::type_index type);
