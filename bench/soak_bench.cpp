// A long soak: the autopilot plays 500 levels (--levels) one after the other in one game, as a
// player who never closes it would: from level 1, through all of them and round again, at skill
// 0.5 so that some levels are won and some lost. It prints the resident memory once the first
// level has started, every 100 levels and at the end, and checks that it grows by at most 2 MB
// after the first 20 levels (by then every level, template and sound has been loaded once).
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "LevelRun.h"

namespace {

// Resident memory in MB, from /proc/self/statm (its second field, in pages).
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Objects in the running scene: a count that grows from level to level is something left behind.
std::size_t SceneObjects(level_bench::LevelRun& run) {
    return run.world().loadedScene().objects().size();
}

// The same after the allocator has handed its free pages back: what the game still holds. Read
// once, at the end, after every other figure (trimming earlier would lower the later readings).
double HeldMb() {
    malloc_trim(0);
    return ResidentMb();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The autopilot plays many levels in one game; resident memory as it goes."};
    int levels = 500;
    app.add_option("--levels", levels, "Levels to play (default 500)")->check(CLI::Range(21, 100000));
    CLI11_PARSE(app, argc, argv);
    constexpr double kGrowthTargetMb = 2.0;
    constexpr int kWarmLevels = 20;

    level_bench::LevelRun run({1, 7, 0.5f, levels, false});
    if (!run.Start()) return 1;
    std::size_t reported = 0;
    double afterWarm = 0.0;
    int won = 0;
    bool started = false;
    while (run.Frame()) {
        if (!started) {
            std::printf("soak: start, resident %.1f MB, %zu objects\n", ResidentMb(), SceneObjects(run));
            started = true;
        }
        for (; reported < run.lines().size(); ++reported) {
            const std::string& line = run.lines()[reported];
            if (line.find(" won, ") != std::string::npos) ++won;
            const std::size_t played = reported + 1;
            if (played == kWarmLevels) {
                afterWarm = ResidentMb();
                std::printf("soak: %d levels, resident %.1f MB, %zu objects\n", kWarmLevels, afterWarm,
                            SceneObjects(run));
            }
            if (played % 100 == 0)
                std::printf("soak: %zu levels, resident %.1f MB, %zu objects\n", played, ResidentMb(),
                            SceneObjects(run));
        }
        std::fflush(stdout);
    }
    if (!run.finished() || static_cast<int>(run.lines().size()) != levels) {
        std::cerr << "soak_bench: the autopilot stopped after " << run.lines().size() << " of " << levels
                  << " levels\n";
        return 1;
    }
    const double end = ResidentMb();
    const double heldEnd = HeldMb();
    const double growth = end - afterWarm;
    std::printf("soak: end, %d levels (%d won), resident %.1f MB, %zu objects\n", levels, won, end,
                SceneObjects(run));
    std::printf(
        "soak: growth after the first %d levels %.2f MB (target at most %.0f MB: %s); held after "
        "trimming the heap %.1f MB at the end\n",
        kWarmLevels, growth, kGrowthTargetMb, level_bench::Verdict(growth <= kGrowthTargetMb), heldEnd);
    return 0;
}
