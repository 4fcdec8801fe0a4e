#pragma once

#include <string>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEventDispatcherService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLayer.h"

// EventLayer: the base of the framework's plain objects that use events (plain services,
// commands). Subscribe, Unsubscribe and Fire forward to the dispatcher service, which the layer
// asks the locator for once, at its first use, and keeps.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event {

class EventLayer : public ServiceLocator::ServiceLayer, public virtual Interface::IEventLayer {
public:
    Interface::IEventDispatcherService* GetEventService();
    void Subscribe(const std::string& eventName, const Interface::Listener& listener) override;
    void Unsubscribe(const std::string& eventName, const Interface::Listener& listener) override;
    void Fire(const std::string& eventName, const Interface::EventPtr& e) override;

protected:
    EventLayer() = default;
    EventLayer(const EventLayer&) = default;

private:
    Interface::IEventDispatcherService* _eventDispatcher = nullptr;  // lives as long as the program
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event
