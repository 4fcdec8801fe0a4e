#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/EventForwarding.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/MonoServiceLayer.h"

// MonoEventLayer: EventLayer for scene components (component services, mediators): the same
// Subscribe, Unsubscribe and Fire forwarded to the dispatcher service, which the component
// asks the locator for once, at its first use, and keeps (EventForwarding.h).
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event {

class MonoEventLayer : public EventForwarding<ServiceLocator::MonoServiceLayer> {
protected:
    MonoEventLayer() = default;
    MonoEventLayer(const MonoEventLayer&) = default;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event
