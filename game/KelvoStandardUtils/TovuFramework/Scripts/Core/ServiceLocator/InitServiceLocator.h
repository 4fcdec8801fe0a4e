#pragma once

#include <vector>

#include <engine/core/Script.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ClassEntry.h"

// InitServiceLocator: starts the service framework. RegisterGameClasses() adds LoadMain as an
// application-start hook, so World::RunStartHooks() runs it once, before the first scene loads.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

class InitServiceLocator : public engine::Script<InitServiceLocator> {
public:
    // Puts a ServiceLocator on a new object "ServiceLocator" kept across scene loads; adding the
    // component runs the locator's creation step at once. The game passes its table
    // (GameClassTable), tests their own.
    static void LoadMain(const std::vector<ClassEntry>& table);
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
