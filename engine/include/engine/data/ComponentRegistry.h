#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Component.h"

// ComponentRegistry: component classes by the names data files use. The engine registers its own
// (Transform, cameras, colliders, ...); the game registers all of its classes from one table
// (game/ClassTable.cpp). The data loader creates components through it; Script<>::ClassName()
// reads names back from it.
//
// A name registered again is not an error: the later registration wins, so data files naming it
// get the class registered last, while every class keeps the name it was registered under
// (NameOf). The game relies on this: its table lists the core scene singleton AsyncService after
// the service framework's AsyncService, so "AsyncService" in a data file is the scene singleton.
// A class registered again under another name answers to both; NameOf gives the later.
namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register(std::string name) {
        Register(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    static void Register(std::string name, std::type_index type, Factory factory);

    static std::unique_ptr<Component> Create(std::string_view name);  // nullptr for an unknown name
    static bool Has(std::string_view name);
    static const char* NameOf(std::type_index type);  // nullptr when not registered
};

}  // namespace engine
