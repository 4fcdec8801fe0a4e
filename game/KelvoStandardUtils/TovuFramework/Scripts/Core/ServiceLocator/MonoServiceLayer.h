#pragma once

#include <engine/core/Component.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceForwarding.h"

// MonoServiceLayer: ServiceLayer for scene components — the same GetService<T>() and logging
// short-hands (ServiceForwarding.h), the logger asked for once per component. Concrete classes
// derive through engine::Script<Derived, Base> as every component does.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

class MonoServiceLayer : public ServiceForwarding<engine::Behaviour> {
protected:
    MonoServiceLayer() = default;
    MonoServiceLayer(const MonoServiceLayer&) = default;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
