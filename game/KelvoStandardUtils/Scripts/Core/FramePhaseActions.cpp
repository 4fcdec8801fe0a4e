/*
 * Runs actions after a delay or in a chosen frame phase on behalf of an owner behaviour. Delayed
 * calls become routines on the owner, and the rest wait in one queue per phase until the matching
 * Run step.
 */
#include "KelvoStandardUtils/Scripts/Core/FramePhaseActions.h"

#include <memory>
#include <stdexcept>

#include <engine/core/Ref.h>

namespace KelvoStandardUtils::Scripts::Core {
namespace {

// The parameters are taken by value because the routine outlives the call that started it.
engine::Routine WaitThenCall(float seconds, FramePhaseActions::Action action,
                             std::shared_ptr<WaitHandle::State> state) {
    co_await engine::Seconds(seconds);
    // Stopping is noticed once the wait is over: it prevents the call but does not end the routine
    // early.
    if (state->stopped) co_return;
    // Set before the call, so the action already finds its own wait marked as run.
    state->ran = true;
    action();
}

}  // namespace

WaitHandle FramePhaseActions::WaitForSecond(engine::Behaviour& owner, float seconds, Action onComplete) {
    if (!onComplete) throw std::invalid_argument("AsyncService.WaitForSecond() action is null");
    // Shared by the routine and the returned handle, so either may outlast the other.
    auto state = std::make_shared<WaitHandle::State>();
    owner.StartRoutine(WaitThenCall(seconds, std::move(onComplete), state));
    return WaitHandle(state);
}

void FramePhaseActions::ExecuteCoroutine(engine::Behaviour& owner, engine::Routine routine) {
    // The queued action must be copyable; the routine is not.
    auto held = std::make_shared<engine::Routine>(std::move(routine));
    // The owner may be destroyed before the queue runs; the reference then yields null and the
    // routine is dropped unstarted.
    engine::Ref<engine::Behaviour> target(&owner);
    ExecuteInUpdate([target, held] {
        if (engine::Behaviour* behaviour = target.Get()) behaviour->StartRoutine(std::move(*held));
    });
}

void FramePhaseActions::ExecuteInFixedUpdate(Action action) {
    _fixedUpdateFunc.Enqueue(std::move(action), "AsyncService.ExecuteInFixedUpdate() action is null");
}

void FramePhaseActions::ExecuteInUpdate(Action action) {
    _updateFunc.Enqueue(std::move(action), "AsyncService.ExecuteInUpdate() action is null");
}

void FramePhaseActions::ExecuteInLateUpdate(Action action) {
    _lateUpdateFunc.Enqueue(std::move(action), "AsyncService.ExecuteInLateUpdate() action is null");
}

}  // namespace KelvoStandardUtils::Scripts::Core
