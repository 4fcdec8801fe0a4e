#pragma once

// Levels as the game plays them, for the level benchmarks: a World like the game's (physics,
// rendering, the event system, settings starting at a level: 5 unless told) with the autopilot
// pressing play and drawing every gate (seed 7 and full skill unless told). Each benchmark times
// the frames its own way.
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/World.h>
#include <engine/store/SettingsStore.h>

#include "GameStart.h"
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"
#include "Tools/Autopilot.h"

namespace level_bench {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMostFrames = 60 * 120;

inline const char* Verdict(bool met) {
    return met ? "met" : "NOT MET";
}

struct RunPlan {
    int level = 5;  // the first level played
    unsigned seed = 7;
    float skill = 1.0f;
    int levels = 1;  // how many the autopilot plays
    bool gateLines = false;
};

class LevelRun {
public:
    LevelRun() = default;
    explicit LevelRun(RunPlan plan) : plan_(plan) {}

    // `beforeScene` runs once the World exists and before the Game scene loads (a window attaches
    // there; the autopilot then takes the input from it). False, with the reason on the error stream, if the
    // level cannot start.
    bool Start(const std::function<void(engine::World&)>& beforeScene = {}) {
        engine::Console::SetTerminalEnabled(false);
        settings_ = engine::SettingsStore::InMemory();
        settings_->SetInt("level", plan_.level);
        auto clock = std::make_unique<engine::ManualClock>();
        clock_ = clock.get();
        world_ = std::make_unique<engine::World>(std::move(clock));
        world_->SetSettings(settings_.get());
        StartGame(*world_, engine::EngineSystems::Default, plan_.seed);
        std::string error;
        std::optional<glyph::LetterStrokes> strokes = glyph::LetterStrokes::Load(error);
        if (!strokes) {
            std::cerr << "level bench: " << error << '\n';
            return false;
        }
        autopilot_.emplace(
            std::move(*strokes),
            glyph::AutopilotOptions{plan_.seed, plan_.skill, plan_.levels, plan_.gateLines},
            [](const std::string& name) {
                if (auto* input = engine::Find<Assets::KelvoSDK::Scripts::UIInputManager>())
                    input->CallInvokable(name);
            },
            [this](const std::string& line) { lines_.push_back(line); });
        if (beforeScene) beforeScene(*world_);
        world_->SetInputSource(&*autopilot_);  // after a window, which would take the input
        world_->RunStartHooks();
        if (!world_->LoadScene("scenes/Game.scene.json")) {
            std::cerr << "level bench: the Game scene does not load\n";
            return false;
        }
        return true;
    }

    // One frame of 1/60 s of game time; false once the autopilot is done (or after two minutes a level).
    bool Frame() {
        if (autopilot_->finished() || ++frames_ > kMostFrames * plan_.levels) return false;
        clock_->Advance(kFrameSeconds);
        world_->Frame();
        return true;
    }

    // The autopilot's line for the level ("autopilot: level 5 won, ..."), or empty if it never ended.
    std::string outcome() const { return lines_.empty() ? std::string() : lines_.front(); }
    // Every line the autopilot wrote, in order.
    const std::vector<std::string>& lines() const { return lines_; }
    bool finished() const { return autopilot_ && autopilot_->finished(); }
    engine::World& world() { return *world_; }

private:
    RunPlan plan_;
    std::unique_ptr<engine::SettingsStore> settings_;
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::World> world_;
    std::optional<glyph::Autopilot> autopilot_;
    std::vector<std::string> lines_;
    int frames_ = 0;
};

}  // namespace level_bench
