#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/EventLayer.h"

// BaseService: the base of plain services — an event layer, so a service reaches other
// services, the logger and the events without asking for them itself.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

class BaseService : public Event::EventLayer {
protected:
    BaseService() = default;
    BaseService(const BaseService&) = default;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
