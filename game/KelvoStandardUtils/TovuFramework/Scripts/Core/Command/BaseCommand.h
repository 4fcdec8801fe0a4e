#pragma once

#include <memory>
#include <string>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/Interface/ICommand.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/EventLayer.h"

// BaseCommand: the base of every command. Execute, Complete and Cancel each write a trace line
// through the logger ("A_ExampleCommand Execute (Time:12.5ms)": class, what, game time in
// seconds) and then do their part: Execute runs OnExecute, Complete invokes OnCompleted with the
// command, Cancel invokes OnCanceled. Both lists start empty.
//
// A command that finishes on a later frame keeps itself alive meanwhile with SharedSelf(); a
// listener may drop the last other reference to the command while it completes.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command {

class BaseCommand : public Event::EventLayer,
                    public virtual Interface::ICommand,
                    public std::enable_shared_from_this<BaseCommand> {
public:
    void Execute(const Event::Interface::EventPtr& e) override;
    std::shared_ptr<CommandEvent> OnCompleted() const override { return _onCompleted; }
    void SetOnCompleted(std::shared_ptr<CommandEvent> list) override { _onCompleted = std::move(list); }
    std::shared_ptr<CommandEvent> OnCanceled() const override { return _onCanceled; }
    void SetOnCanceled(std::shared_ptr<CommandEvent> list) override { _onCanceled = std::move(list); }
    void Complete() override;
    void Cancel() override;

protected:
    BaseCommand() = default;
    virtual void OnExecute(const Event::Interface::EventPtr& e) = 0;

    // This command as a shared object; throws when it is not owned by a std::shared_ptr (a
    // command that waits must be, or nothing would keep it until its wait ends).
    std::shared_ptr<BaseCommand> SharedSelf();

private:
    void Trace(const char* what);

    std::shared_ptr<CommandEvent> _onCompleted = std::make_shared<CommandEvent>();
    std::shared_ptr<CommandEvent> _onCanceled = std::make_shared<CommandEvent>();
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command
