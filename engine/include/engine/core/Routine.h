#pragma once

// The one engine header that includes the coroutine support: Debian's emscripten has only
// <experimental/coroutine>, and this is where the two are told apart.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::co
#endif

#include <cstdint>
#include <exception>
#include <functional>

// Routine: a frame-stepped routine written as a C++20 coroutine.
//
//   engine::Routine Blink(Lamp* self) {
//       while (true) {
//           self->Toggle();
//           co_await engine::Seconds(0.5f);
//       }
//   }
//   StartRoutine(Blink(this));  // the first step (up to the first co_await) runs inside this call
//
// A routine awaits one of: NextFrame() (resumes after Update of a later frame), EndOfFrame()
// (after the cameras rendered, this frame), Seconds(s) (scaled game time; never while timeScale
// is 0), RealSeconds(s) (real time) or Until(predicate) (checked once a frame after Update). It
// stops when it returns, when its behaviour is destroyed or its object is deactivated, or on
// StopAllRoutines. An exception thrown inside a routine is written to the console as an error and
// ends that routine only.
//
// g++ 12 destroys some temporaries inside a co_await expression twice, so: await only the
// awaitables below, built by their functions; pass Until a predicate built beforehand; coroutine
// lambdas capture nothing (pass what they need as arguments).
namespace engine {

// Names one started routine, for stopping it alone; 0 names none.
using RoutineId = std::uint64_t;

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    std::uint64_t frame = 0;          // frame in which the wait began
    double until = 0.0;               // Seconds: game time; RealSeconds: real time
    std::function<bool()> predicate;  // Until
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    const RoutineWait& wait() const { return handle_.promise().wait; }

    // Runs the routine to its next co_await (or its end); rethrows what the routine threw.
    void Resume();

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Awaitables. Each is a small class built by the function below it.
class WaitAwaitable {
public:
    explicit WaitAwaitable(RoutineWait wait) : wait_(std::move(wait)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}

private:
    RoutineWait wait_;
};

WaitAwaitable NextFrame();
WaitAwaitable EndOfFrame();
WaitAwaitable Seconds(float seconds);      // scaled game time
WaitAwaitable RealSeconds(float seconds);  // unscaled real time
WaitAwaitable Until(const std::function<bool()>& predicate);

}  // namespace engine
