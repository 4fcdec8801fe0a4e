#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/MonoEventLayer.h"

// BaseMediator: the base of the scene-side view components. A mediator subscribes its listeners
// in OnEnable and unsubscribes them in OnDisable, so it hears events only while enabled and
// never twice after being re-enabled.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::View {

class BaseMediator : public Event::MonoEventLayer {
protected:
    BaseMediator() = default;
    BaseMediator(const BaseMediator&) = default;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::View
