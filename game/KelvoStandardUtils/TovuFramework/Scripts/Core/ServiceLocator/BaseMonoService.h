#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/MonoEventLayer.h"

// BaseMonoService: the base of component services — BaseService for scene components.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

class BaseMonoService : public Event::MonoEventLayer {
protected:
    BaseMonoService() = default;
    BaseMonoService(const BaseMonoService&) = default;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
