/*
 * Schedules its warning and completion one second ahead; OnExecute itself returns with the command
 * still open.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/C_ExampleCommand.h"

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Async/Interface/IAsyncService.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Example {

void C_ExampleCommand::OnExecute(const Core::Event::Interface::EventPtr&) {
    std::shared_ptr<Core::Command::BaseCommand> self = SharedSelf();
    // self must be captured by value: that copy keeps the command alive until the callback.
    GetService<Core::Async::Interface::IAsyncService>()->WaitForSecond(1.0f, [self] {
        self->LogWarning("ExampleCommand3 OnExecute");
        self->Complete();
    });
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Example
