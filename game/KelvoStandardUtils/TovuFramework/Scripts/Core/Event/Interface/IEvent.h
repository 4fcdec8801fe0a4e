#pragma once

#include <memory>

// IEvent: the marker of event payloads. Listeners test the payload's concrete class and ignore
// payloads of other classes; a payload may also be empty. Payloads are shared, so a command
// chain can keep one until its command runs.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event::Interface {

class IEvent {
public:
    virtual ~IEvent() = default;
};

using EventPtr = std::shared_ptr<IEvent>;

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event::Interface
