#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/InitServiceLocator.h"

#include <engine/GameObject.h>
#include <engine/World.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLocator.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

void InitServiceLocator::LoadMain(const std::vector<ClassEntry>& table) {
    engine::GameObject& holder = engine::GameObject::Create("ServiceLocator");
    holder.AddComponent<ServiceLocator>(table);
    engine::KeepAcrossScenes(holder);
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
