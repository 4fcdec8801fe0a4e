#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/BaseCommand.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Example {

// Sample bound command (bound to "BindExample" in the class table): warns with the payload's
// message when the payload is an ExampleEvent, and never completes.
class BindExampleCommand : public Core::Command::BaseCommand {
protected:
    void OnExecute(const Core::Event::Interface::EventPtr& e) override;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Example
