// A whole level as the game plays it: the autopilot plays level 5 headless (crowds, gates with
// their periodic captures and recognitions, obstacles, finish gates) and every frame of the run is
// timed on the steady clock, from pressing play to the outcome. level_window_bench plays the same
// level in a window.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>

#include "LevelRun.h"

int main() {
    using namespace level_bench;
    constexpr double kMeanTargetMs = 0.5;
    constexpr double kWorstTargetMs = 2.0;
    LevelRun run;
    if (!run.Start()) return 1;
    std::vector<double> frameMs;
    for (;;) {
        // Once the level is decided the autopilot goes on to the next one: not part of the level.
        if (!run.outcome().empty()) break;
        const auto start = std::chrono::steady_clock::now();
        if (!run.Frame()) break;
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (run.outcome().empty()) {
        std::cerr << "level_bench: the autopilot did not finish level 5\n";
        return 1;
    }
    double sum = 0.0;
    for (double ms : frameMs)
        sum += ms;
    const double mean = sum / static_cast<double>(frameMs.size());
    const double worst = *std::max_element(frameMs.begin(), frameMs.end());
    std::printf("%s\n", run.outcome().c_str());
    std::printf(
        "level 5 by the autopilot, headless, %zu frames: mean %.3f ms (target at most %.1f ms: %s), "
        "worst %.3f ms (target at most %.1f ms: %s)\n",
        frameMs.size(), mean, kMeanTargetMs, Verdict(mean <= kMeanTargetMs), worst, kWorstTargetMs,
        Verdict(worst <= kWorstTargetMs));
    return 0;
}
