#pragma once

#include <string>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEventDispatcherService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/MonoServiceLayer.h"

// MonoEventLayer: EventLayer for scene components (component services, mediators): the same
// Subscribe, Unsubscribe and Fire forwarded to the dispatcher service, which the component
// asks the locator for once, at its first use, and keeps.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event {

class MonoEventLayer : public ServiceLocator::MonoServiceLayer, public virtual Interface::IEventLayer {
public:
    Interface::IEventDispatcherService* GetEventService();
    void Subscribe(const std::string& eventName, const Interface::Listener& listener) override;
    void Unsubscribe(const std::string& eventName, const Interface::Listener& listener) override;
    void Fire(const std::string& eventName, const Interface::EventPtr& e) override;

protected:
    MonoEventLayer() = default;
    MonoEventLayer(const MonoEventLayer&) = default;

private:
    Interface::IEventDispatcherService* _eventDispatcher = nullptr;  // lives as long as the program
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event
