/*
 * Does all its work inside one OnExecute call, ignoring the incoming payload and firing a fresh
 * event before it marks itself complete.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/A_ExampleCommand.h"

#include <memory>

#include "KelvoStandardUtils/TovuFramework/Scripts/Example/ExampleEvent.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Example {

void A_ExampleCommand::OnExecute(const Core::Event::Interface::EventPtr&) {
    LogWarning("A_ExampleCommand OnExecute");
    Fire("BindExample", std::make_shared<ExampleEvent>());
    Complete();
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Example
