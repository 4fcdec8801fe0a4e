#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/EventForwarding.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLayer.h"

// EventLayer: the base of the framework's plain objects that use events (plain services,
// commands). Subscribe, Unsubscribe and Fire forward to the dispatcher service, which the layer
// asks the locator for once, at its first use, and keeps (EventForwarding.h).
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event {

class EventLayer : public EventForwarding<ServiceLocator::ServiceLayer> {
protected:
    EventLayer() = default;
    EventLayer(const EventLayer&) = default;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event
