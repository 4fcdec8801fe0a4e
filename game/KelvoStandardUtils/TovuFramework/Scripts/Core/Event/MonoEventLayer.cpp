/*
 * Forwards a component's event calls to the dispatcher service, with GetEventService as the single
 * way to reach it.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/MonoEventLayer.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event {

Interface::IEventDispatcherService* MonoEventLayer::GetEventService() {
    // Looking the service up here rather than at construction lets the component be created before
    // it needs the dispatcher; later calls reuse the pointer.
    if (!_eventDispatcher) _eventDispatcher = GetService<Interface::IEventDispatcherService>();
    return _eventDispatcher;
}

void MonoEventLayer::Subscribe(const std::string& eventName, const Interface::Listener& listener) {
    GetEventService()->Subscribe(eventName, listener);
}

void MonoEventLayer::Unsubscribe(const std::string& eventName, const Interface::Listener& listener) {
    GetEventService()->Unsubscribe(eventName, listener);
}

void MonoEventLayer::Fire(const std::string& eventName, const Interface::EventPtr& e) {
    GetEventService()->Fire(eventName, e);
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event
