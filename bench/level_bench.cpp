// The twenty levels as the game plays them: the autopilot plays levels 1 to 20 headless (crowds,
// gates with their periodic captures and recognitions, obstacles, fights, finish gates, the level
// changes between them) and every frame of the run is timed on the steady clock, from pressing
// play to the last outcome. The worst frames are named by level, frame and what happened in them
// (a level being built, members added at a gate, a fight, or plain running), so a slow frame can
// be traced to its cause. level_window_bench plays level 5 in a window.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <utility>
#include <vector>

#include "Global/Crowd/CrowdManager.h"
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"
#include "LevelRun.h"

namespace {

using namespace level_bench;

constexpr int kLevels = 20;
constexpr double kMeanTargetMs = 0.3;
constexpr double kWorstTargetMs = 1.5;
constexpr int kWorstShown = 5;

struct Members {
    int players = 0, enemies = 0;
};

Members CountMembers() {
    Members m;
    for (const CrowdManager* crowd : engine::FindAll<CrowdManager>())
        (crowd->type == PlayerType::Player ? m.players : m.enemies) += crowd->Count();
    return m;
}

struct FrameRecord {
    double ms = 0.0;
    int level = 0;  // 1-based, in the order played
    int frameInLevel = 0;
    const char* what = "";
};

constexpr const char* kBuilt = "a level built or left";

// The level object's handle (a new level's object may take the old one's memory, never its handle).
std::pair<std::uint32_t, std::uint32_t> LevelObject() {
    const auto* levels = engine::Find<Assets::KelvoSDK::Scripts::LumoLevelManager>();
    const engine::GameObject* object = levels ? levels->currentLevelObject.Get() : nullptr;
    if (!object) return {0, 0};
    return {object->handle().slot, object->handle().generation};
}

// What the frame did, from what it changed: the level object, members a gate added, members a
// fight took.
const char* WhatHappened(const Members& before, const Members& after, bool levelChanged) {
    if (levelChanged) return kBuilt;
    if (after.players > before.players) return "members added at a gate";
    if (after.enemies < before.enemies) return "a fight";
    if (after.players < before.players) return "members lost (gate, obstacle or finish)";
    return "running";
}

}  // namespace

int main() {
    LevelRun run({1, 7, 1.0f, kLevels, false});
    if (!run.Start()) return 1;
    std::vector<FrameRecord> frames;
    int frameInLevel = 0;
    std::size_t levelsDone = 0;
    for (;;) {
        const Members before = CountMembers();
        const auto levelBefore = LevelObject();
        const auto start = std::chrono::steady_clock::now();
        if (!run.Frame()) break;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const Members after = CountMembers();
        frames.push_back({ms, static_cast<int>(levelsDone) + 1, frameInLevel++,
                          WhatHappened(before, after, LevelObject() != levelBefore)});
        if (run.lines().size() > levelsDone) {
            levelsDone = run.lines().size();
            frameInLevel = 0;
        }
    }
    if (levelsDone < static_cast<std::size_t>(kLevels)) {
        std::cerr << "level_bench: the autopilot finished " << levelsDone << " of " << kLevels << " levels\n";
        return 1;
    }
    for (const std::string& line : run.lines())
        std::printf("%s\n", line.c_str());
    double sum = 0.0;
    for (const FrameRecord& f : frames)
        sum += f.ms;
    const double mean = sum / static_cast<double>(frames.size());
    std::vector<FrameRecord> worst = frames;
    std::sort(worst.begin(), worst.end(),
              [](const FrameRecord& a, const FrameRecord& b) { return a.ms > b.ms; });
    const auto show = [&](const char* title, bool builds) {
        std::printf("%s\n", title);
        int shown = 0;
        for (const FrameRecord& f : worst) {
            if ((f.what == kBuilt) != builds) continue;
            if (f.level > kLevels)
                std::printf("  %.3f ms: after the last level, frame %d (%s)\n", f.ms, f.frameInLevel, f.what);
            else
                std::printf("  %.3f ms: level %d, frame %d (%s)\n", f.ms, f.level, f.frameInLevel, f.what);
            if (++shown == kWorstShown) break;
        }
    };
    show("the worst frames in play:", false);
    show("the worst frames that built or left a level:", true);
    std::printf(
        "levels 1-%d by the autopilot, headless, %zu frames: mean %.3f ms (target at most %.1f ms: %s), "
        "worst %.3f ms (target at most %.1f ms: %s)\n",
        kLevels, frames.size(), mean, kMeanTargetMs, Verdict(mean <= kMeanTargetMs), worst.front().ms,
        kWorstTargetMs, Verdict(worst.front().ms <= kWorstTargetMs));
    return 0;
}
