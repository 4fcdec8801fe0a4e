/*
 * Starts the service framework by putting a locator on an object of its own; the locator keeps the
 * address of the table, not a copy, so a temporary must not be passed.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/InitServiceLocator.h"

#include <engine/core/GameObject.h>
#include <engine/core/World.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLocator.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

void InitServiceLocator::LoadMain(const std::vector<ClassEntry>& table) {
    engine::GameObject& holder = engine::GameObject::Create("ServiceLocator");
    holder.AddComponent<ServiceLocator>(table);
    engine::KeepAcrossScenes(holder);
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
