// The async services' phase queues: what a phase step costs when nothing was queued (it must be
// one flag read, no lock), and how fast 1, 2 and 8 threads can queue actions into the frame phase
// while the main thread keeps running it.
#include <cstdint>
#include <mutex>

#include <benchmark/benchmark.h>

#include "KelvoStandardUtils/Scripts/Core/PhaseQueue.h"

namespace {

using KelvoStandardUtils::Scripts::Core::PhaseQueue;

void EmptyPhaseStep(benchmark::State& state) {
    PhaseQueue queue;
    for (auto _ : state) {
        queue.Run();
        benchmark::ClobberMemory();
    }
    state.SetLabel("ns per step with nothing queued");
}
BENCHMARK(EmptyPhaseStep);

// The price of the lock an empty step avoids, for comparison.
void UncontendedLockForComparison(benchmark::State& state) {
    std::mutex lock;
    for (auto _ : state) {
        lock.lock();
        benchmark::ClobberMemory();
        lock.unlock();
    }
}
BENCHMARK(UncontendedLockForComparison);

PhaseQueue frameQueue;         // shared by the benchmark's threads
std::uint64_t actionsRun = 0;  // only the draining thread runs actions

// Every benchmark thread queues; thread 0 also plays the main loop and runs the phase every 256
// of its own queueings, so the pending list stays at a working size.
void QueueIntoFramePhase(benchmark::State& state) {
    const bool mainThread = state.thread_index() == 0;
    std::uint64_t queued = 0;
    for (auto _ : state) {
        frameQueue.Enqueue([] { ++actionsRun; }, "action is null");
        if (mainThread && (++queued & 255) == 0) frameQueue.Run();
    }
    if (mainThread) frameQueue.Run();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["actions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(QueueIntoFramePhase)->Threads(1)->Threads(2)->Threads(8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
