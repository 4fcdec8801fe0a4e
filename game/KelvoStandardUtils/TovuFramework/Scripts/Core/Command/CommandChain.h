#pragma once

#include <memory>
#include <vector>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/BaseCommand.h"

// CommandChain: runs its sub-commands one after another, each when the previous one completed,
// and completes after the last (at once when it holds none). A chain is used once: completed
// pairs leave it. Cancelling forwards to the current sub-command only; a sub-command that
// cancels itself or never completes stalls the chain.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command {

class CommandChain : public BaseCommand {
public:
    class Pair {
    public:
        std::shared_ptr<Interface::ICommand> command;
        Event::Interface::EventPtr e;
    };

    CommandChain() = default;
    CommandChain(const CommandChain&) = delete;
    CommandChain& operator=(const CommandChain&) = delete;
    ~CommandChain() override;  // stops listening to the sub-commands still running

    // Listens to the command's completion, then appends it with the payload it will run with.
    void Add(std::shared_ptr<Interface::ICommand> command, Event::Interface::EventPtr e);
    void Cancel() override;

protected:
    void OnExecute(const Event::Interface::EventPtr& e) override;

private:
    void Next();
    void OnSubCommandCompleted(Interface::ICommand* command);

    std::vector<Pair> _stack;  // consumed from the front; the first pair stays while its command runs
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command
