#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ClassEntry.h"

// The game's one registration table: every class of the game in declaration order, in the service
// framework's rows (ClassEntry.h). Nothing else in the game uses reflection: data files create
// components by `name` through it, the service locator and the command service discover their
// classes from its markers.
using KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::ClassEntry;
using KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::ComponentEntry;
using KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::InterfaceEntry;
using KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::PlainEntry;
using KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Attribute::ClassMarkers;

// The game's table (game/ClassTable.cpp).
const std::vector<ClassEntry>& GameClassTable();

// Registers every component class of the table with the engine's ComponentRegistry, names the
// game's layers and adds the service framework's start hook (InitServiceLocator::LoadMain, run by
// World::RunStartHooks).
// Call once at start-up, before the first data file is read; calling it again does nothing.
void RegisterGameClasses();

// The full name of a registered type ("Assets.KelvoSDK.Scripts.LumoLevelManager"), or its C++
// name when it is not in the table.
std::string FullTypeName(std::type_index type);
