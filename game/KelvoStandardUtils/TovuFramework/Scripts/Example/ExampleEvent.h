/*
 * Defines an event payload whose text is filled in at construction, so a default-made event
 * already carries a message to print.
 */
#pragma once

#include <string>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEvent.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Example {

// The sample payload of "BindExample".
class ExampleEvent : public Core::Event::Interface::IEvent {
public:
    std::string Message = "My name is ExampleEvent";
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Example
