// A whole level as the game plays it: the autopilot plays level 5 headless (crowds, gates with
// their periodic captures and recognitions, obstacles, finish gates) and every frame of the run is
// timed on the steady clock, from pressing play to the outcome.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/EngineComponents.h>
#include <engine/core/Random.h>
#include <engine/core/World.h>
#include <engine/physics/Physics.h>
#include <engine/render/Rendering.h>
#include <engine/store/SettingsStore.h>
#include <engine/ui/EventSystem.h>

#include "ClassTable.h"
#include "KelvoSDK/Scripts/UIInputManager.h"
#include "Tools/Autopilot.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMeanTargetMs = 0.5;
constexpr double kWorstTargetMs = 2.0;

const char* Verdict(bool met) {
    return met ? "met" : "NOT MET";
}

}  // namespace

int main() {
    engine::Console::SetTerminalEnabled(false);
    auto settings = engine::SettingsStore::InMemory();
    settings->SetInt("level", 5);
    auto clock = std::make_unique<engine::ManualClock>();
    engine::ManualClock* manual = clock.get();
    engine::World world(std::move(clock));
    world.SetSettings(settings.get());
    engine::RegisterEngineComponents();
    RegisterGameClasses();
    engine::InstallPhysics(world);
    engine::InstallRendering(world);
    engine::EventSystem::Install(world);
    engine::Random::Seed(7);

    std::string error;
    std::optional<glyph::LetterStrokes> strokes = glyph::LetterStrokes::Load(error);
    if (!strokes) {
        std::cerr << "level_bench: " << error << '\n';
        return 1;
    }
    std::vector<std::string> lines;
    glyph::Autopilot autopilot(
        std::move(*strokes), glyph::AutopilotOptions{7, 1.0f, 1},
        [](const std::string& name) {
            if (auto* input = engine::Find<Assets::KelvoSDK::Scripts::UIInputManager>())
                input->CallInvokable(name);
        },
        [&lines](const std::string& line) { lines.push_back(line); });
    world.SetInputSource(&autopilot);
    world.RunStartHooks();
    if (!world.LoadScene("scenes/Game.scene.json")) {
        std::cerr << "level_bench: the Game scene does not load\n";
        return 1;
    }
    std::vector<double> frameMs;
    for (int frame = 0; frame < 60 * 120 && !autopilot.finished(); ++frame) {
        manual->Advance(kFrameSeconds);
        const auto start = std::chrono::steady_clock::now();
        world.Frame();
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (lines.empty()) {
        std::cerr << "level_bench: the autopilot did not finish level 5\n";
        return 1;
    }
    double sum = 0.0;
    for (double ms : frameMs)
        sum += ms;
    const double mean = sum / static_cast<double>(frameMs.size());
    const double worst = *std::max_element(frameMs.begin(), frameMs.end());
    std::printf("%s\n", lines.front().c_str());
    std::printf(
        "level 5 by the autopilot, headless, %zu frames: mean %.3f ms (target at most %.1f ms: %s), "
        "worst %.3f ms (target at most %.1f ms: %s)\n",
        frameMs.size(), mean, kMeanTargetMs, Verdict(mean <= kMeanTargetMs), worst, kWorstTargetMs,
        Verdict(worst <= kWorstTargetMs));
    return 0;
}
