#pragma once

#include <functional>

#include <engine/core/Component.h>
#include <engine/core/Routine.h>

#include "KelvoStandardUtils/Scripts/Core/PhaseQueue.h"
#include "KelvoStandardUtils/Scripts/Core/WaitHandle.h"

// FramePhaseActions: the work of both AsyncService classes (the framework service and the core
// singleton), which differ only in how they are reached. The owner behaviour calls RunFixedUpdate,
// RunUpdate and RunLateUpdate from its FixedUpdate, Update and LateUpdate, and routines run on it.
//
// ExecuteInUpdate, ExecuteInLateUpdate, ExecuteInFixedUpdate and ExecuteCoroutine may be called
// from any thread; WaitForSecond and the Run steps only from the main thread.
namespace KelvoStandardUtils::Scripts::Core {

class FramePhaseActions {
public:
    using Action = std::function<void()>;

    // Calls onComplete once, seconds of scaled game time from now, and never in this frame, even
    // for 0 (the wait ends in a later frame's routine step). Throws "AsyncService.WaitForSecond()
    // action is null" for an empty action.
    WaitHandle WaitForSecond(engine::Behaviour& owner, float seconds, Action onComplete);
    // Starts the routine on the owner in the next frame step (an empty routine is accepted and
    // does nothing).
    void ExecuteCoroutine(engine::Behaviour& owner, engine::Routine routine);
    void ExecuteInFixedUpdate(Action action);  // "AsyncService.ExecuteInFixedUpdate() action is null"
    void ExecuteInUpdate(Action action);       // "AsyncService.ExecuteInUpdate() action is null"
    void ExecuteInLateUpdate(Action action);   // "AsyncService.ExecuteInLateUpdate() action is null"

    void RunFixedUpdate() { _fixedUpdateFunc.Run(); }
    void RunUpdate() { _updateFunc.Run(); }
    void RunLateUpdate() { _lateUpdateFunc.Run(); }

private:
    PhaseQueue _updateFunc;
    PhaseQueue _lateUpdateFunc;
    PhaseQueue _fixedUpdateFunc;
};

}  // namespace KelvoStandardUtils::Scripts::Core
