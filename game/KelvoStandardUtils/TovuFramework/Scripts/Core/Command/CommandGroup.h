#pragma once

#include <memory>
#include <vector>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/BaseCommand.h"

// CommandGroup: starts all its sub-commands at once, in the order added, and completes when
// every one of them has completed, in whatever order. A group is used once (its count is never
// reset); an empty group never completes. Cancelling a group does not reach its sub-commands.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command {

class CommandGroup : public BaseCommand {
public:
    class Pair {
    public:
        std::shared_ptr<Interface::ICommand> command;
        Event::Interface::EventPtr e;
    };

    CommandGroup() = default;
    CommandGroup(const CommandGroup&) = delete;
    CommandGroup& operator=(const CommandGroup&) = delete;
    ~CommandGroup() override;  // stops listening to the sub-commands still running

    void Add(std::shared_ptr<Interface::ICommand> command, Event::Interface::EventPtr e);

protected:
    void OnExecute(const Event::Interface::EventPtr& e) override;

private:
    void OnSubCommandCompleted(Interface::ICommand* command);

    std::vector<Pair> _stack;
    int _completedCount = 0;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command
