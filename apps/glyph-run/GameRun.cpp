#include "GameRun.h"
#include "GameStart.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <engine/audio/AudioSystem.h>
#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/Random.h>
#include <engine/core/World.h>
#include <engine/data/Paths.h>
#include <engine/input/InputRecorder.h>
#include <engine/input/InputRecording.h>
#include <engine/store/SettingsStore.h>
#include <platform/SoundOutput.h>
#include <platform/Window.h>

#include "DebugSwitches.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/ClassificationText.h"
#include "KelvoSDK/Scripts/Managers/GameManager.h"
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"
#include "KelvoSDK/Scripts/Managers/LumoUIManager.h"
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLocator.h"
#include "QuitSignals.h"
#include "Tools/Autopilot.h"

namespace {

using KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::ServiceLocator;

constexpr double kFixedFrameSeconds = 1.0 / 60.0;
constexpr long kHeadlessDefaultFrames = 300;  // without a recording: five seconds of play

void PressButton(const std::string& name, engine::InputRecorder* recorder) {
    if (recorder) recorder->RecordButton(name);
    auto* input = engine::Find<Assets::KelvoSDK::Scripts::UIInputManager>();
    if (!input) {
        engine::Console::LogWarning("replay: no UIInputManager in the scene; button " + name + " ignored");
        return;
    }
    input->CallInvokable(name);
}

// --ui: the UI manager's family for this run, set before the scene wakes (the panels are made then).
void ApplyUiFamily(engine::Scene& scene, const std::string& family) {
    using Assets::KelvoSDK::Scripts::UI_TYPE;
    const UI_TYPE type = family == "Race"     ? UI_TYPE::Race
                         : family == "Casual" ? UI_TYPE::Casual
                                              : UI_TYPE::Runner;
    for (const auto& object : scene.objects())
        if (auto* ui = object->GetComponent<Assets::KelvoSDK::Scripts::LumoUIManager>()) ui->Type = type;
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::optional<long> FrameLimit(const RunOptions& options,
                               const std::optional<engine::InputRecording>& recording, bool headless) {
    if (!options.screenshotFile.empty()) return options.screenshotFrame;
    if (options.frames) return *options.frames;
    if (options.autopilot && headless) return std::nullopt;  // until it has played its levels
    if (recording) {
        if (auto quit = recording->quitFrame()) return static_cast<long>(*quit);
        if (headless) return static_cast<long>(recording->lastFrame()) + 1;
    }
    if (headless) return kHeadlessDefaultFrames;
    return std::nullopt;  // a window runs until it is closed
}

// One run's engine: the World, its systems and the settings it keeps.
struct Session {
    std::unique_ptr<engine::SettingsStore> settings;
    engine::ManualClock* manualClock = nullptr;  // with fixed steps only
    std::unique_ptr<engine::World> world;
};

// A run without --seed still differs from the last one; with it, it repeats exactly.
std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Nullopt when --settings names a file that is not a settings store: it is left as it is.
// fixedSteps: every frame is 1/60 s of game time, however long it took (headless runs and
// screenshots: "after frame N" is then the same moment of the game on any machine).
std::optional<Session> StartSession(const RunOptions& options, bool fixedSteps, const DebugSwitches& debug,
                                    std::string& error) {
    Session s;
    s.settings = engine::SettingsStore::Open(
        options.settingsPath.empty() ? engine::SettingsStore::DefaultPath() : options.settingsPath, error);
    if (!s.settings) return std::nullopt;
    std::unique_ptr<engine::Clock> clock;
    if (fixedSteps) {
        auto manual = std::make_unique<engine::ManualClock>();
        s.manualClock = manual.get();
        clock = std::move(manual);
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    s.world = std::make_unique<engine::World>(std::move(clock));
    engine::World& world = *s.world;
    world.SetSettings(s.settings.get());
    StartGame(world, engine::EngineSystems::Default, options.seed ? *options.seed : ClockSeed());
    world.SetSceneReadyHook([debug, family = options.uiFamily](engine::Scene& scene) {
        debug.ApplyTo(scene);
        if (!family.empty()) ApplyUiFamily(scene, family);
    });
    return s;
}

// Outside input must not reach past assets/scenes/: a scene is named by its file's stem.
bool IsSceneName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

std::string SceneNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Paths::AssetsFolder() / "scenes", ec)) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(".scene.json")) names.push_back(file.substr(0, file.size() - 11));
    }
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

// Combinations that would run but not do what was asked; empty when the options make sense.
std::string CheckOptions(const RunOptions& options, bool headless) {
    if (!IsSceneName(options.scene))
        return "--scene: '" + options.scene +
               "' is not a scene name; scenes are the files of assets/scenes/ (" + SceneNames() + ")";
    if (!options.screenshotFile.empty() && options.frames && *options.frames != options.screenshotFrame)
        return "--frames " + std::to_string(*options.frames) + " and --at-frame " +
               std::to_string(options.screenshotFrame) +
               " disagree: --screenshot stops the run after --at-frame; leave --frames out";
    if (!options.recordFile.empty() && headless && options.replayFile.empty())
        return "--record: nothing to record in a headless run without --replay";
    return {};
}

}  // namespace

int RunGame(const RunOptions& options) {
    if (!options.dataFolder.empty()) engine::Paths::SetDataFolder(options.dataFolder);
    if (!options.logFile.empty()) {
        if (!engine::Console::OpenLogFile(options.logFile)) return 2;  // the console said why
        engine::Console::SetTerminalLevel(engine::LogLevel::Warning);
    }
    std::string error;
    std::optional<engine::InputRecording> recording;
    if (!options.replayFile.empty()) {
        recording = engine::InputRecording::Load(options.replayFile, error,
                                                 Assets::KelvoSDK::Scripts::UIInputManager::ButtonNames());
        if (!recording) {
            std::cerr << "glyph-run: " << engine::Console::Printable(error) << '\n';
            return 2;
        }
    }
    const std::optional<DebugSwitches> debug = DebugSwitches::Parse(options.debugCategories, error);
    if (!debug) {
        std::cerr << "glyph-run: --debug: " << error << '\n';
        return 2;
    }

    const bool screenshot = !options.screenshotFile.empty();
    bool headless = options.headless;
    if (!headless && !screenshot && !HasDisplay()) {
        engine::Console::Log("glyph-run: no display, playing headless");
        headless = true;
    }
    if (const std::string wrong = CheckOptions(options, headless); !wrong.empty()) {
        std::cerr << "glyph-run: " << wrong << '\n';
        return 2;
    }
    const std::optional<long> frames = FrameLimit(options, recording, headless);

    // Without a window the read-out's text is seen by nobody: it goes to the console as well.
    GAME::Scripts::Draw::DrawHistogramAnalysis::ClassificationText::writeToConsole = headless;
    std::optional<Session> session = StartSession(options, headless || screenshot, *debug, error);
    if (!session) {
        std::cerr << "glyph-run: --settings: " << engine::Console::Printable(error) << '\n';
        return 2;
    }
    engine::World& world = *session->world;
    // The level manager starts at the stored level; a level beyond the last it warns about.
    if (options.fromLevel)
        session->settings->SetInt(Assets::KelvoSDK::Scripts::LumoLevelManager::kLevelKey, *options.fromLevel);
    platform::Window window;
    if (!headless) {
        platform::WindowOptions windowOptions;
        windowOptions.offscreen = screenshot && !HasDisplay();
        if (!window.Open(windowOptions, error)) {
            engine::Console::LogError("glyph-run: " + error);
            return 1;
        }
        window.AttachTo(world);
    }
    // Headless runs are silent by choice: only a window tries the sound device.
    platform::SoundOutput sound;
    if (!headless && sound.Open()) world.GetSystem<engine::AudioSystem>()->SetOutput(&sound);
    // Out of sight the music holds and a level in play pauses; back, the pause panel waits.
    window.OnHiddenChanged([&sound](bool hidden) {
        sound.Suspend(hidden);
        if (auto* game = engine::Find<Assets::KelvoSDK::Scripts::GameManager>(); game && hidden)
            game->On_AppHidden();
    });
    std::unique_ptr<engine::InputRecorder> recorder;
    std::optional<engine::ReplaySource> replay;
    if (recording) {
        replay.emplace(std::move(*recording),
                       [&recorder](const std::string& name) { PressButton(name, recorder.get()); });
        world.SetInputSource(&*replay);
    }
    if (!options.recordFile.empty()) {
        engine::InputSource& source = replay ? static_cast<engine::InputSource&>(*replay) : window.input();
        recorder = std::make_unique<engine::InputRecorder>(source, options.recordFile);
        if (!recorder->isOpen()) {
            std::cerr << "glyph-run: --record: cannot write " << options.recordFile << '\n';
            return 2;
        }
        world.SetInputSource(recorder.get());
    }
    std::optional<glyph::Autopilot> autopilot;
    if (options.autopilot) {
        std::optional<glyph::LetterStrokes> strokes = glyph::LetterStrokes::Load(error);
        if (!strokes) {
            std::cerr << "glyph-run: " << engine::Console::Printable(error) << '\n';
            return 2;
        }
        glyph::AutopilotOptions autopilotOptions;
        autopilotOptions.seed = static_cast<unsigned>(engine::Random::seed());
        autopilotOptions.skill = options.autopilotSkill;
        autopilotOptions.levels = options.autopilotLevels;
        autopilotOptions.gateLines = options.autopilotGates;
        autopilot.emplace(
            std::move(*strokes), autopilotOptions,
            [&recorder](const std::string& name) { PressButton(name, recorder.get()); },
            [](const std::string& line) { std::cout << line << std::endl; });
        world.SetInputSource(&*autopilot);
    }
    QuitSignals::Install();
    ServiceLocator::SetStartupTrace(options.traceServices);
    world.RunStartHooks();
    // A scene or level file that is refused is bad data, as a bad recording or settings file is.
    if (!world.LoadScene("scenes/" + options.scene + ".scene.json")) return 2;

    long frame = 0;
    bool quit = false;
    for (; !frames || frame < *frames; ++frame) {
        if ((!headless && window.PumpEvents()) || QuitSignals::Received()) {
            quit = true;
            break;
        }
        if (session->manualClock) session->manualClock->Advance(kFixedFrameSeconds);
        world.Frame();
        if (headless && Assets::KelvoSDK::Scripts::LumoLevelManager::RefusedALevel()) return 2;
        if (autopilot && autopilot->finished()) break;
        if (replay && replay->quitRequested()) {
            quit = true;
            ++frame;
            break;
        }
    }
    if (recorder && quit) recorder->RecordQuit();
    if (const int signal = QuitSignals::Received()) return 128 + signal;
    if (screenshot && frame < options.screenshotFrame) {
        engine::Console::LogError("glyph-run: the run ended after frame " + std::to_string(frame) +
                                  ", before --at-frame " + std::to_string(options.screenshotFrame) +
                                  "; no screenshot written");
        return 1;
    }
    if (screenshot && !window.Screenshot(options.screenshotFile, error)) {
        engine::Console::LogError("glyph-run: " + error);
        return 1;
    }
    return 0;
}
