/*
 * Drives a queue of commands through their completion lists: Next starts the front pair, its
 * completion calls OnSubCommandCompleted, and that removes the pair and calls Next again. An empty
 * queue ends the chain.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/CommandChain.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command {

// The pairs left here still have this chain in their completion lists, and those commands may
// outlive it.
CommandChain::~CommandChain() {
    for (const Pair& pair : _stack)
        if (auto list = pair.command->OnCompleted())
            list->RemoveListener(this, &CommandChain::OnSubCommandCompleted);
}

void CommandChain::Add(std::shared_ptr<Interface::ICommand> command, Event::Interface::EventPtr e) {
    if (auto list = command->OnCompleted()) list->AddListener(this, &CommandChain::OnSubCommandCompleted);
    _stack.push_back(Pair{std::move(command), std::move(e)});
}

// The chain's own payload is ignored; each sub-command gets the one stored by Add.
void CommandChain::OnExecute(const Event::Interface::EventPtr&) {
    Next();
}

void CommandChain::Next() {
    if (_stack.empty()) {
        Complete();
        return;
    }
    // Copies: the command may complete inside Execute, and that removes its pair.
    const std::shared_ptr<Interface::ICommand> command = _stack.front().command;
    const Event::Interface::EventPtr e = _stack.front().e;
    // A command that completes inside Execute re-enters Next before this call returns, so calls
    // nest: with A and B both instant, B runs within A's Execute.
    command->Execute(e);
}

void CommandChain::OnSubCommandCompleted(Interface::ICommand* command) {
    if (auto list = command->OnCompleted()) list->RemoveListener(this, &CommandChain::OnSubCommandCompleted);
    // The completing command stays alive through its own Complete (BaseCommand keeps it).
    std::erase_if(_stack, [command](const Pair& pair) { return pair.command.get() == command; });
    Next();
}

// The sub-command's cancel listeners run before the chain's own; an empty chain notifies only its
// own.
void CommandChain::Cancel() {
    if (!_stack.empty()) {
        const std::shared_ptr<Interface::ICommand> current = _stack.front().command;
        current->Cancel();
    }
    BaseCommand::Cancel();
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command
