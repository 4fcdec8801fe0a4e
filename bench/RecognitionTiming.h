#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <engine/render/Texture2D.h>

// What the recognition benchmarks share: the floor a recognition is measured against (one memcpy of
// the capture's bytes), the timed loop of a recognizer over one capture, and a reporter that keeps
// each benchmark's mean for the summary lines.
namespace recognition_timing {

inline void CopyCapture(benchmark::State& state, engine::Texture2D& capture) {
    const auto bytes = capture.rawData();
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

// A recognition runs inside OnDrawed, scan for the drawn area included, as when a stroke ends.
template <class Recognizer>
void Recognize(benchmark::State& state, Recognizer& recognizer, engine::Texture2D& capture) {
    for (auto _ : state) {
        recognizer.OnDrawed(capture);
        benchmark::DoNotOptimize(recognizer.id);
    }
}

// Keeps each benchmark's mean time per iteration in milliseconds for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> milliseconds;
};

}  // namespace recognition_timing
