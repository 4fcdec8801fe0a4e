/*
 * Runs a command's life cycle: Execute hands the payload to the derived class's OnExecute, and
 * Complete or Cancel later reports the end to the matching listener list. Each step writes its
 * trace line first, so the log shows a start before anything the command itself triggers.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/BaseCommand.h"

#include <stdexcept>
#include <typeinfo>

#include <engine/core/Time.h>
#include <engine/core/World.h>

#include "KelvoStandardUtils/Scripts/Core/FloatText.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/TypeNames.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command {

void BaseCommand::Execute(const Event::Interface::EventPtr& e) {
    Trace(" Execute (Time:");
    OnExecute(e);
}

void BaseCommand::Complete() {
    // Null when no shared_ptr owns the command; the listeners still run, but nothing then holds
    // the command through the call.
    const std::shared_ptr<BaseCommand> keep = weak_from_this().lock();
    Trace(" Complete at (Time:");
    // The local copy keeps the list alive if a listener replaces it during the call; a null list
    // notifies nobody.
    if (const std::shared_ptr<CommandEvent> list = _onCompleted) list->Invoke(this);
}

void BaseCommand::Cancel() {
    const std::shared_ptr<BaseCommand> keep = weak_from_this().lock();
    Trace(" Cancel (Time:");
    if (const std::shared_ptr<CommandEvent> list = _onCanceled) list->Invoke(this);
}

std::shared_ptr<BaseCommand> BaseCommand::SharedSelf() {
    std::shared_ptr<BaseCommand> self = weak_from_this().lock();
    if (!self)
        throw std::logic_error(ServiceLocator::SimpleTypeName(typeid(*this)) +
                               " waits, so it must be owned by a std::shared_ptr (std::make_shared)");
    return self;
}

void BaseCommand::Trace(const char* what) {
    // Without a current world there is no game time to read, so the line shows 0.
    const float now = engine::World::HasCurrent() ? engine::Time::time() : 0.0f;
    LogTrace(ServiceLocator::SimpleTypeName(typeid(*this)) + what +
             KelvoStandardUtils::Scripts::Core::FloatText(now) + "ms)");
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command
