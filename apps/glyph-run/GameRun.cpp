#include "GameRun.h"

#include <iostream>
#include <memory>
#include <optional>

#include <engine/Clock.h>
#include <engine/Console.h>
#include <engine/GameObject.h>
#include <engine/InputRecording.h>
#include <engine/Paths.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>

#include "ClassTable.h"
#include "DebugSwitches.h"
#include "KelvoSDK/Scripts/UIInputManager.h"

namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr long kHeadlessDefaultFrames = 300;  // without a recording: five seconds of play

void PressButton(const std::string& name) {
    auto* input = engine::Find<Assets::KelvoSDK::Scripts::UIInputManager>();
    if (!input) {
        engine::Console::LogWarning("replay: no UIInputManager in the scene; button " + name + " ignored");
        return;
    }
    input->CallInvokable(name);
}

long FramesToRun(const RunOptions& options, const std::optional<engine::InputRecording>& recording) {
    if (options.frames) return *options.frames;
    if (recording) {
        if (auto quit = recording->quitFrame()) return static_cast<long>(*quit);
        return static_cast<long>(recording->lastFrame()) + 1;
    }
    return kHeadlessDefaultFrames;
}

}  // namespace

int RunGame(const RunOptions& options) {
    if (!options.headless) {
        std::cerr << "glyph-run: this build has no window yet; run it with --headless\n";
        return 2;
    }
    if (!options.dataFolder.empty()) engine::Paths::SetDataFolder(options.dataFolder);

    std::string error;
    std::optional<engine::InputRecording> recording;
    if (!options.replayFile.empty()) {
        recording = engine::InputRecording::Load(options.replayFile, error);
        if (!recording) {
            std::cerr << "glyph-run: " << error << '\n';
            return 2;
        }
    }
    const std::optional<DebugSwitches> debug = DebugSwitches::Parse(options.debugCategories, error);
    if (!debug) {
        std::cerr << "glyph-run: --debug: " << error << '\n';
        return 2;
    }

    auto settings = engine::SettingsStore::Open(options.settingsPath.empty() ? engine::SettingsStore::DefaultPath()
                                                                             : options.settingsPath);
    auto clock = std::make_unique<engine::ManualClock>();
    engine::ManualClock& manual = *clock;
    engine::World world(std::move(clock));
    world.SetSettings(settings.get());
    RegisterGameClasses();
    world.SetSceneReadyHook([&](engine::Scene& scene) { debug->ApplyTo(scene); });

    const long frames = FramesToRun(options, recording);
    std::optional<engine::ReplaySource> replay;
    if (recording) {
        replay.emplace(std::move(*recording), PressButton);
        world.SetInputSource(&*replay);
    }
    world.RunStartHooks();
    if (!world.LoadScene("scenes/" + options.scene + ".scene.json")) return 1;

    for (long frame = 0; frame < frames; ++frame) {
        manual.Advance(kHeadlessFrameSeconds);
        world.Frame();
        if (replay && replay->quitRequested()) break;
    }
    return 0;
}
