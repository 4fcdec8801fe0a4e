#pragma once

#include <memory>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/CommandEvent.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEvent.h"

// ICommand: a unit of work run with an event payload that reports its end through OnCompleted
// or OnCanceled — at once, or on a later frame. Commands are shared objects
// (std::shared_ptr<ICommand>): a chain or group keeps its sub-commands, a waiting command keeps
// itself until its wait ends.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command::Interface {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(const Event::Interface::EventPtr& e) = 0;
    virtual void Complete() = 0;
    virtual void Cancel() = 0;
    virtual std::shared_ptr<CommandEvent> OnCompleted() const = 0;
    virtual void SetOnCompleted(std::shared_ptr<CommandEvent> list) = 0;
    virtual std::shared_ptr<CommandEvent> OnCanceled() const = 0;
    virtual void SetOnCanceled(std::shared_ptr<CommandEvent> list) = 0;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command::Interface
