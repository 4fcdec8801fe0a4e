#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/BaseCommand.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Example {

// Sample command that finishes at once: warns, fires "BindExample" with a new ExampleEvent, and
// completes.
class A_ExampleCommand : public Core::Command::BaseCommand {
protected:
    void OnExecute(const Core::Event::Interface::EventPtr& e) override;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Example
