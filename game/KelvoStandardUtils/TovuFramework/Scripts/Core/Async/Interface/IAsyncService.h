#pragma once

#include <functional>

#include <engine/core/Routine.h>

#include "KelvoStandardUtils/Scripts/Core/WaitHandle.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IService.h"

// IAsyncService: hands work to the main loop. An action queued for a phase runs once, on the
// main thread, at that phase's next occurrence (the frame step, the late step after every
// frame's steps, or the physics step); the queueing operations and ExecuteCoroutine may be called
// from any thread. WaitForSecond (main thread only) calls an action once after a wait in scaled
// game time, always on a later frame.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Async::Interface {

class IAsyncService : public virtual ServiceLocator::Interface::IService {
public:
    using Action = std::function<void()>;

    virtual KelvoStandardUtils::Scripts::Core::WaitHandle WaitForSecond(float seconds, Action onComplete) = 0;
    virtual void ExecuteCoroutine(engine::Routine action) = 0;
    virtual void ExecuteInFixedUpdate(Action action) = 0;
    virtual void ExecuteInUpdate(Action action) = 0;
    virtual void ExecuteInLateUpdate(Action action) = 0;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Async::Interface
