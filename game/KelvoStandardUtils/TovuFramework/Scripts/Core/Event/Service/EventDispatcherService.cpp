/*
 * Keeps one listener group per event name and calls the group's listeners directly from Fire, so
 * Fire returns after they have run. An exception from a listener reaches the caller and skips the
 * remaining ones.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Service/EventDispatcherService.h"

#include <stdexcept>

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event::Service {

void EventDispatcherService::GameEvent::RemoveListener(const Interface::Listener& listener) {
    std::erase_if(_listeners, [&](const Interface::Listener& entry) { return entry.SameAs(listener); });
}

void EventDispatcherService::GameEvent::Invoke(const Interface::EventPtr& e) const {
    // Listeners may subscribe or unsubscribe while running, which would invalidate a loop over the
    // live vector. With A, B and C subscribed, C is still reached in this firing if A removes it.
    const std::vector<Interface::Listener> snapshot = _listeners;
    for (const Interface::Listener& listener : snapshot)
        listener(e);
}

void EventDispatcherService::Subscribe(const std::string& eventName, const Interface::Listener& listener) {
    // The index operator creates the group on first use, which is what makes the name known to
    // Unsubscribe and Fire.
    _eventGroups[eventName].AddListener(listener);
}

void EventDispatcherService::Unsubscribe(const std::string& eventName, const Interface::Listener& listener) {
    auto group = _eventGroups.find(eventName);
    if (group == _eventGroups.end())
        throw std::runtime_error(
            "EventDispatcherService : Unsubscribe event error! There is no event group called like : " +
            eventName);
    // Under a known name, removing a listener that is not there does nothing.
    group->second.RemoveListener(listener);
}

void EventDispatcherService::Fire(const std::string& eventName, const Interface::EventPtr& e) {
    auto group = _eventGroups.find(eventName);
    if (group == _eventGroups.end())
        throw std::runtime_error(
            "EventDispatcherService : Fire event error! There is no event group called like : " + eventName);
    group->second.Invoke(e);
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event::Service
