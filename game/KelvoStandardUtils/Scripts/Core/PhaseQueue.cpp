/*
 * Collects callbacks and runs them as one batch with the lock released, so an action may itself
 * call Enqueue without deadlocking on the non-recursive mutex.
 */
#include "KelvoStandardUtils/Scripts/Core/PhaseQueue.h"

#include <stdexcept>

namespace KelvoStandardUtils::Scripts::Core {

void PhaseQueue::Enqueue(Action action, const char* nullText) {
    if (!action) throw std::invalid_argument(nullText);
    std::lock_guard<std::mutex> hold(_lock);
    _actionQueues.push_back(std::move(action));
    _noActionQueueToExecute.store(false, std::memory_order_release);
}

void PhaseQueue::Run() {
    if (_noActionQueueToExecute.load(std::memory_order_acquire)) return;
    _actionCopiedQueue.clear();
    {
        std::lock_guard<std::mutex> hold(_lock);
        _actionQueues.swap(_actionCopiedQueue);
        // Stored under the same lock as the swap: an Enqueue landing in between would have its
        // false overwritten.
        _noActionQueueToExecute.store(true, std::memory_order_release);
    }
    for (const Action& action : _actionCopiedQueue)
        action();
    // What the actions captured goes now, not at the next busy Run.
    _actionCopiedQueue.clear();
}

}  // namespace KelvoStandardUtils::Scripts::Core
