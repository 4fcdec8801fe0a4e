#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <engine/Component.h>

// The game's one registration table: every class of the game in declaration order, with what
// the engine and the service framework need to know about it. Nothing else in the game uses
// reflection: data files create components by `name` through it, the service locator and the
// command service discover their classes from its markers.
struct ClassMarkers {
    bool service = false;    // a service the locator creates
    bool isLazy = false;     // ... on first request instead of at start-up
    bool bootGame = false;   // the boot class, created a frame after the services
    std::string bindEvent;   // a command class run when this event name fires
};

struct ClassEntry {
    std::string name;      // as data files write it: "GameManager"
    std::string fullName;  // with its namespace, dotted: "Assets.KelvoSDK.Scripts.GameManager"
    std::type_index type;
    bool isComponent = false;
    std::vector<std::string> interfaces;  // implemented interfaces, in declaration order
    ClassMarkers markers;
    std::function<std::unique_ptr<engine::Component>()> createComponent;  // components only
};

// The game's table (game/ClassTable.cpp).
const std::vector<ClassEntry>& GameClassTable();

// Registers every component class of the table with the engine's ComponentRegistry. Call once
// at start-up, before the first data file is read; calling it again does nothing.
void RegisterGameClasses();

// The full name of a registered type ("Assets.KelvoSDK.Scripts.LumoLevelManager"), or its C++
// name when it is not in the table.
std::string FullTypeName(std::type_index type);
