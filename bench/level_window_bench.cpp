// Level 5 in the window: the autopilot plays it as in level_bench, drawn at 540 x 960 by this
// machine's GL in an offscreen window (SDL's offscreen driver, no vsync), and the frames per
// second of the whole run are printed against the 60 a phone shows.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include <platform/Window.h>

#include "LevelRun.h"

int main() {
    using namespace level_bench;
    constexpr double kTargetFps = 60.0;
    platform::Window window;
    platform::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    LevelRun run;
    std::string error;
    bool opened = false;
    if (!run.Start([&](engine::World& world) {
            opened = window.Open(options, error);
            if (opened) window.AttachTo(world);
        }))
        return 1;
    if (!opened) {
        std::printf("level 5 in the window: %s; not measured\n", error.c_str());
        return 0;
    }
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        // Once the level is decided the autopilot goes on to the next one: not part of the level.
        if (!run.outcome().empty()) break;
        window.PumpEvents();
        if (!run.Frame()) break;
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run.outcome().empty()) {
        std::cerr << "level_window_bench: the autopilot did not finish level 5\n";
        return 1;
    }
    const double fps = frames / seconds;
    std::printf("%s\n", run.outcome().c_str());
    std::printf("window: %s\n", window.graphicsDescription().c_str());
    std::printf(
        "level 5 by the autopilot in the window at 540 x 960, %d frames: %.1f frames/s (target at least "
        "%.0f: %s)\n",
        frames, fps, kTargetFps, Verdict(fps >= kTargetFps));
    return 0;
}
