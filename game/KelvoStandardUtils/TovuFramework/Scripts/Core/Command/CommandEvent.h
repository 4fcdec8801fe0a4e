#pragma once

#include <engine/core/ListenerList.h>

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command {

namespace Interface {
class ICommand;
}

// CommandEvent: the completion or cancellation list of a command; its listeners receive the
// command that completed or was cancelled. Appends in order, removal takes out every entry of a
// receiver and operation, invoking works on a snapshot.
class CommandEvent : public engine::ListenerList<Interface::ICommand*> {};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command
