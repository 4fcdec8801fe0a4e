/*
 * Leaves its work to a delayed callback, so OnExecute returns before the command is complete.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/B_ExampleCommand.h"

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Async/Interface/IAsyncService.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Example {

void B_ExampleCommand::OnExecute(const Core::Event::Interface::EventPtr&) {
    std::shared_ptr<Core::Command::BaseCommand> self = SharedSelf();
    // The lambda copies self, so the command outlives its caller's reference during the wait.
    GetService<Core::Async::Interface::IAsyncService>()->WaitForSecond(2.0f, [self] {
        self->LogWarning("ExampleCommand2 OnExecute");
        self->Complete();
    });
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Example
