#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEventLayer.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IService.h"

// IEventDispatcherService: the service behind every event layer; a service interface that is
// also an event layer and adds nothing.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event::Interface {

class IEventDispatcherService : public virtual ServiceLocator::Interface::IService,
                                public virtual IEventLayer {};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event::Interface
