/*
 * Forwards a plain object's event calls to the dispatcher service, with GetEventService as the
 * single way to reach it.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/EventLayer.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event {

Interface::IEventDispatcherService* EventLayer::GetEventService() {
    // Looking the service up here rather than at construction lets the object be created before it
    // needs the dispatcher; later calls reuse the pointer.
    if (!_eventDispatcher) _eventDispatcher = GetService<Interface::IEventDispatcherService>();
    return _eventDispatcher;
}

void EventLayer::Subscribe(const std::string& eventName, const Interface::Listener& listener) {
    GetEventService()->Subscribe(eventName, listener);
}

void EventLayer::Unsubscribe(const std::string& eventName, const Interface::Listener& listener) {
    GetEventService()->Unsubscribe(eventName, listener);
}

void EventLayer::Fire(const std::string& eventName, const Interface::EventPtr& e) {
    GetEventService()->Fire(eventName, e);
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event
