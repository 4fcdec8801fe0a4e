#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

// PhaseQueue: actions handed to one phase of the main loop (frame step, late step or physics
// step) from any thread, run once on the main thread at the phase's next occurrence.
//
// Enqueue (any thread) appends under the lock and clears the nothing-queued flag. Run (main
// thread) returns after one flag read when nothing was queued; otherwise it swaps the pending
// list with the emptied batch list under the lock and runs the batch outside it. An action queued
// while a batch runs waits for the next Run. An action that throws ends its batch: the rest of it
// is dropped at the next Run. Both lists are reused, so a Run allocates nothing once they have
// grown to their working size.
namespace KelvoStandardUtils::Scripts::Core {

class PhaseQueue {
public:
    using Action = std::function<void()>;

    PhaseQueue() = default;
    PhaseQueue(const PhaseQueue&)
        : PhaseQueue() {}  // queued work belongs to its own object: a copy starts empty
    PhaseQueue& operator=(const PhaseQueue&) = delete;

    // Throws std::invalid_argument(nullText) for an empty action; nothing changes then.
    void Enqueue(Action action, const char* nullText);
    void Run();

private:
    std::mutex _lock;                        // guards _actionQueues
    std::vector<Action> _actionQueues;       // pending, in the order queued
    std::vector<Action> _actionCopiedQueue;  // the batch being run; main thread only
    std::atomic<bool> _noActionQueueToExecute{
        true};  // written under _lock (release), read without it (acquire)
};

}  // namespace KelvoStandardUtils::Scripts::Core
