#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IService.h"

// ICommandService: the service that binds command classes to event names; nothing to call.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command::Interface {

class ICommandService : public virtual ServiceLocator::Interface::IService {};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Command::Interface
