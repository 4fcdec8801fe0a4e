#pragma once

#include <memory>
#include <vector>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/Interface/ICommandService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/BaseService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ClassEntry.h"

// CommandService: binds command classes to event names. At start-up (Initialize) it subscribes,
// for every row of the locator's class table that carries a bound event name, in table order, a
// listener that creates a fresh instance of that class for every firing and executes it with the
// payload; the instance is not kept (a command that waits keeps itself). A bound class that is
// not a command throws "ServiceLocator: <class> have to implement ICommand." and ends binding.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command::Service {

class CommandService : public ServiceLocator::BaseService, public virtual Interface::ICommandService {
public:
    CommandService() = default;
    CommandService(const CommandService&) = delete;
    CommandService& operator=(const CommandService&) = delete;

    void Initialize() override { BindEventToCommand(); }

private:
    // The listener of one bound class; its address identifies it in the dispatcher.
    class BoundCommand {
    public:
        explicit BoundCommand(const ServiceLocator::ClassEntry& entry) : _entry(entry) {}
        void Run(const Event::Interface::EventPtr& e);

    private:
        const ServiceLocator::ClassEntry& _entry;
    };

    void BindEventToCommand();

    std::vector<std::unique_ptr<BoundCommand>> _bound;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command::Service
