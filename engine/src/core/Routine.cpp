/*
 * Wraps a coroutine handle that it owns and destroys, and turns each awaited helper into a wait
 * record on the coroutine's promise, from which the code that resumes the routine can tell when it
 * is due.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::Resume() {
    if (done()) return;
    // Wiped before resuming, because the body may store its next wait during resume().
    handle_.promise().wait = RoutineWait{};
    handle_.resume();
    if (auto error = handle_.promise().error) {
        // Cleared first, so a stored exception is thrown to the caller once.
        handle_.promise().error = nullptr;
        std::rethrow_exception(error);
    }
}

void WaitAwaitable::await_suspend(Routine::Handle handle) {
    wait_.frame = World::HasCurrent() ? World::Current().frameCount() : 0;
    handle.promise().wait = std::move(wait_);
}

WaitAwaitable NextFrame() {
    return WaitAwaitable(RoutineWait{WaitKind::NextFrame, 0, 0.0, {}});
}

WaitAwaitable EndOfFrame() {
    return WaitAwaitable(RoutineWait{WaitKind::EndOfFrame, 0, 0.0, {}});
}

WaitAwaitable Seconds(float seconds) {
    // A deadline, not a duration: 2 seconds asked for at time 10 stores 12.
    return WaitAwaitable(RoutineWait{WaitKind::Seconds, 0, Time::timeAsDouble() + seconds, {}});
}

WaitAwaitable RealSeconds(float seconds) {
    return WaitAwaitable(RoutineWait{WaitKind::RealSeconds, 0, Time::realtimeAsDouble() + seconds, {}});
}

WaitAwaitable Until(const std::function<bool()>& predicate) {
    return WaitAwaitable(RoutineWait{WaitKind::Until, 0, 0.0, predicate});
}

}  // namespace engine
