/*
 * Turns rows of the class table into event listeners: BindEventToCommand subscribes one
 * BoundCommand per bound row, and each firing calls its Run, which creates and executes a command.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/Service/CommandService.h"

#include <algorithm>
#include <stdexcept>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/Interface/ICommand.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLocator.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command::Service {

void CommandService::BindEventToCommand() {
    for (const ServiceLocator::ClassEntry& entry : ServiceLocator::ServiceLocator::Running().table()) {
        if (entry.markers.bindEvent.empty()) continue;
        const bool isCommand =
            std::find(entry.interfaces.begin(), entry.interfaces.end(), "ICommand") != entry.interfaces.end();
        // Rows before the failing one stay subscribed when this throws.
        if (!isCommand)
            throw std::runtime_error("ServiceLocator: " + entry.name + " have to implement ICommand.");
        // Stored before subscribing because the listener holds the object's address; the
        // unique_ptr keeps that address fixed when the vector grows.
        _bound.push_back(std::make_unique<BoundCommand>(entry));
        Subscribe(entry.markers.bindEvent,
                  Event::Interface::Listener::Of(_bound.back().get(), &BoundCommand::Run));
    }
}

void CommandService::BoundCommand::Run(const Event::Interface::EventPtr& e) {
    // Checked at firing, so a class without a plain factory still binds and fails only when its
    // event arrives.
    if (!_entry.createPlain)
        throw std::logic_error("CommandService: the bound command " + _entry.name +
                               " needs a parameterless constructor and must not be a component");
    const std::shared_ptr<void> instance = _entry.createPlain();
    // The instance is an untyped pointer, so the row's own converter must yield the ICommand; with
    // no converter, or a null result, nothing executes.
    if (Interface::ICommand* command = _entry.asCommand ? _entry.asCommand(instance.get()) : nullptr)
        command->Execute(e);
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command::Service
