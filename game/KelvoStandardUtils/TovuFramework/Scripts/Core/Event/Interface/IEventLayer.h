#pragma once

#include <string>

#include <engine/core/Binding.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEvent.h"

// IEventLayer: subscribing to, unsubscribing from and firing events named by plain strings
// (exact match, case included). A listener is one member function bound to its receiver; two
// listeners made from the same function of the same object are the same listener, which is how
// Unsubscribe finds it:
//
//   Subscribe("BindExample", Listener::Of(this, &TestMediator::OnProcess));
//
// A listener whose receiver is a destroyed engine object is skipped, never called.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event::Interface {

using Listener = engine::Binding<const EventPtr&>;

class IEventLayer {
public:
    virtual ~IEventLayer() = default;
    virtual void Subscribe(const std::string& eventName, const Listener& listener) = 0;
    virtual void Unsubscribe(const std::string& eventName, const Listener& listener) = 0;
    virtual void Fire(const std::string& eventName, const EventPtr& e) = 0;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event::Interface
