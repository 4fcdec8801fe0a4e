/*
 * Reads the payload through a checked cast, so a null payload or one of another type is passed
 * over without a message.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/BindExampleCommand.h"

#include "KelvoStandardUtils/TovuFramework/Scripts/Example/ExampleEvent.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Example {

void BindExampleCommand::OnExecute(const Core::Event::Interface::EventPtr& e) {
    if (const auto* example = dynamic_cast<const ExampleEvent*>(e.get()))
        LogWarning("BindExampleCommand OnExecute " + example->Message);
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Example
