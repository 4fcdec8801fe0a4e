#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/BaseCommand.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Example {

// Sample command that finishes later: 2 s of game time after Execute (through the async
// service, so the frame goes on) it warns and completes, on the main thread. Own it with
// std::make_shared: it keeps itself alive while it waits.
class B_ExampleCommand : public Core::Command::BaseCommand {
protected:
    void OnExecute(const Core::Event::Interface::EventPtr& e) override;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Example
