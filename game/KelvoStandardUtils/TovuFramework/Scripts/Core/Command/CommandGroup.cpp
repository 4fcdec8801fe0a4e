/*
 * Starts the stored commands in a loop and counts their completions through OnSubCommandCompleted,
 * completing the group when the count reaches the number of pairs.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/CommandGroup.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command {

CommandGroup::~CommandGroup() {
    for (const Pair& pair : _stack)
        if (auto list = pair.command->OnCompleted())
            list->RemoveListener(this, &CommandGroup::OnSubCommandCompleted);
}

// The command must not be null. Add the full set before Execute, because the number of pairs is
// the target of the completion count.
void CommandGroup::Add(std::shared_ptr<Interface::ICommand> command, Event::Interface::EventPtr e) {
    if (auto list = command->OnCompleted()) list->AddListener(this, &CommandGroup::OnSubCommandCompleted);
    _stack.push_back(Pair{std::move(command), std::move(e)});
}

void CommandGroup::OnExecute(const Event::Interface::EventPtr&) {
    // By index and by copy: a sub-command may complete the group inside its Execute.
    for (std::size_t i = 0; i < _stack.size(); ++i) {
        const Pair pair = _stack[i];
        pair.command->Execute(pair.e);
    }
}

void CommandGroup::OnSubCommandCompleted(Interface::ICommand* command) {
    if (auto list = command->OnCompleted()) list->RemoveListener(this, &CommandGroup::OnSubCommandCompleted);
    ++_completedCount;
    // Pairs are not removed on completion, so the size stays the total: with three commands the
    // counts 1 and 2 do nothing and 3 completes the group.
    if (_completedCount == static_cast<int>(_stack.size())) Complete();
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command
