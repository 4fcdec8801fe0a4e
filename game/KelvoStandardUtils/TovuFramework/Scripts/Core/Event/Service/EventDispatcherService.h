#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEventDispatcherService.h"

// EventDispatcherService: delivers a fired event, synchronously and in subscription order, to
// every listener subscribed under its name. A name becomes known at its first Subscribe and stays
// known for good, even with no listener left; Fire or Unsubscribe under a name never subscribed
// throws (texts below). Main thread only.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event::Service {

class EventDispatcherService : public virtual Interface::IEventDispatcherService {
public:
    // GameEvent: the listeners of one name. Adding appends, even a listener already there (it
    // then runs twice); removing takes out every entry of that listener; invoking works on a
    // snapshot, so changes made by a listener count from the next invocation.
    class GameEvent {
    public:
        void AddListener(const Interface::Listener& listener) { _listeners.push_back(listener); }
        void RemoveListener(const Interface::Listener& listener);
        void Invoke(const Interface::EventPtr& e) const;
        std::size_t listenerCount() const { return _listeners.size(); }

    private:
        std::vector<Interface::Listener> _listeners;
    };

    void Initialize() override {}
    void Subscribe(const std::string& eventName, const Interface::Listener& listener) override;
    // Throws "EventDispatcherService : Unsubscribe event error! There is no event group called
    // like : <name>" for a name never subscribed.
    void Unsubscribe(const std::string& eventName, const Interface::Listener& listener) override;
    // Throws "EventDispatcherService : Fire event error! There is no event group called like :
    // <name>" for a name never subscribed; no listener runs then.
    void Fire(const std::string& eventName, const Interface::EventPtr& e) override;

private:
    std::unordered_map<std::string, GameEvent> _eventGroups;  // node-based: a group stays put while it fires
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event::Service
