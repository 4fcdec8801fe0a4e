#pragma once

#include <string>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEventDispatcherService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEventLayer.h"

// EventForwarding<Layer>: what both event layers give, written once on top of their service
// layer: Subscribe, Unsubscribe and Fire forward to the dispatcher service, which the layer asks
// the locator for once, at its first use, and keeps. EventLayer puts it on ServiceLayer,
// MonoEventLayer on MonoServiceLayer.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event {

template <class Layer>
class EventForwarding : public Layer, public virtual Interface::IEventLayer {
public:
    Interface::IEventDispatcherService* GetEventService() {
        if (!_eventDispatcher)
            _eventDispatcher = this->template GetService<Interface::IEventDispatcherService>();
        return _eventDispatcher;
    }
    void Subscribe(const std::string& eventName, const Interface::Listener& listener) override {
        GetEventService()->Subscribe(eventName, listener);
    }
    void Unsubscribe(const std::string& eventName, const Interface::Listener& listener) override {
        GetEventService()->Unsubscribe(eventName, listener);
    }
    void Fire(const std::string& eventName, const Interface::EventPtr& e) override {
        GetEventService()->Fire(eventName, e);
    }

protected:
    EventForwarding() = default;
    EventForwarding(const EventForwarding&) = default;

private:
    Interface::IEventDispatcherService* _eventDispatcher = nullptr;  // lives as long as the program
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event
