/*
 * Runs the game's shell in a test, without the player's real settings or files. The constructor
 * clears program-wide state, writes small level files to a temporary folder and starts a World on
 * a hand-driven clock. A test then calls LoadShell, which builds the scene as JSON text, and Step,
 * which moves the clock and runs one frame. Tests press buttons through the accessors and read the
 * results from the console capture, the recorded publisher events and the settings store, which
 * outlasts a Relaunch.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/Scene.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/data/Paths.h>
#include <engine/store/SettingsStore.h>
#include <nlohmann/json.hpp>

#include "GameStart.h"
#include "Global/Sdk/IPublisherAnalytics.h"
#include "Global/Sdk/OutsideSdks.h"
#include "Global/Shell/LumoEventManager.h"
#include "Global/Shell/LumoSingletonManager.h"
#include "Global/Shell/ObjectManager.h"
#include "KelvoSDK/Scripts/Managers/GameManager.h"
#include "KelvoSDK/Scripts/Managers/LumoAudioManager.h"
#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"
#include "KelvoSDK/Scripts/Managers/LumoUIManager.h"
#include "KelvoSDK/Scripts/Managers/PlayerPrefsManager.h"
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"
#include "KelvoSDK/Scripts/States/State.h"

namespace shell = Assets::KelvoSDK::Scripts;

// The shell's program-wide state (static handler lists, state Instances, singleton memories,
// installed SDKs) outlives a World; every test starts from none.
inline void ResetShellStatics() {
    shell::UIInputManager::ClearAllLists();
    shell::LumoLevelManager::ClearAllLists();
    shell::State::ReleaseProgramStates();
    // The singleton memory belongs to a template, so it exists once per manager type and is reset
    // type by type. A new singleton manager needs its own line here, or its memory would leak into
    // the next test.
    LumoSingletonManager<shell::LumoDebugManager>::ResetForNewWorld();
    LumoSingletonManager<LumoEventManager>::ResetForNewWorld();
    LumoSingletonManager<shell::LumoLevelManager>::ResetForNewWorld();
    LumoSingletonManager<shell::PlayerPrefsManager>::ResetForNewWorld();
    LumoSingletonManager<shell::LumoAudioManager>::ResetForNewWorld();
    LumoSingletonManager<shell::LumoUIManager>::ResetForNewWorld();
    LumoSingletonManager<ObjectManager>::ResetForNewWorld();
    LumoSingletonMessages::ResetForNewWorld();
    OutsideSdks::SetPublisher(nullptr);
    OutsideSdks::SetAnalytics(nullptr);
    OutsideSdks::SetSocial(nullptr);
}

// The publisher analytics calls, as "started 3", "completed 3", "failed 3".
class RecordingPublisher final : public IPublisherAnalytics {
public:
    void LevelStarted(int level) override { events.push_back("started " + std::to_string(level)); }
    void LevelCompleted(int level) override { events.push_back("completed " + std::to_string(level)); }
    void LevelFailed(int level) override { events.push_back("failed " + std::to_string(level)); }
    // Kept in call order with repeats, so a test can compare the whole list and catch a level
    // announced twice.
    std::vector<std::string> events;
};

// A handler-list receiver that counts its calls and notes the time scale it saw.
struct Probe {
    void Hit() {
        ++calls;
        // Read at the moment of the call, this shows whether the handler ran before or after a
        // state changed the clock.
        timeScaleSeen = engine::Time::timeScale();
    }
    int calls = 0;
    // Stays at -1 until the first hit, a value no running or stopped clock has in these tests.
    float timeScaleSeen = -1.0f;
};

struct ShellOptions {
    // At most 9, because level n loads levels/level_0n.json and nine templates are written.
    int levelCount = 5;
    // When filled, it needs at least levelCount entries. With levelCount 2 and ids {7, 3},
    // level_01.json gets id 7 and level_02.json gets id 3.
    std::vector<int> levelIds;  // empty: 1 ... levelCount
    // Copied as it stands into the debug manager's fields, so a test changes one switch by its
    // key. By default the master switch lets everything through.
    nlohmann::json debug = {{"DeactivateDebugs", false}, {"UIDebug", true},          {"InputDebug", true},
                            {"StateDebug", true},        {"SingletonManager", true}, {"GameManager", true},
                            {"AudioManager", true}};
};

// A World on a manual clock with an in-memory settings store, a console capture, its own assets
// folder holding small level templates (levels/level_01.json ... level_09.json, each a root
// "Level_0N" with a "Track" child) and its own data folder.
class ShellTest : public ::testing::Test {
protected:
    // Headless unless a test needs pictures (the stroke capture reads its camera's texture).
    explicit ShellTest(engine::EngineSystems systems = engine::EngineSystems::Headless)
        : systems_(systems), root_(MakeRoot()), settings_(engine::SettingsStore::InMemory()) {
        // The order matters: statics left by an earlier test go first, and the folders and the
        // publisher are in place before MakeWorld starts the game.
        ResetShellStatics();
        engine::Console::SetTerminalEnabled(false);
        WriteLevelTemplates();
        engine::Paths::SetAssetsFolder(root_ / "assets");
        engine::Paths::SetDataFolder(root_ / "data");
        OutsideSdks::SetPublisher(publisher);
        MakeWorld();
    }

    // The player closes the game and starts it again: a new World on the same settings store.
    void Relaunch() {
        // The old World goes before the statics are reset, so its teardown does not run against
        // cleared ones. The settings store is left alone, which is how stored values reach the
        // next launch.
        world_.reset();
        ResetShellStatics();
        // The reset has just taken the publisher out, so the same recorder is installed again. Its
        // events carry over, while the console starts empty.
        OutsideSdks::SetPublisher(publisher);
        console.Clear();
        MakeWorld();
    }

    ~ShellTest() override {
        world_.reset();
        ResetShellStatics();
        // The folders are set program-wide, so they must not go on naming a directory that is
        // deleted below.
        engine::Paths::SetAssetsFolder({});
        engine::Paths::SetDataFolder({});
        engine::Console::SetTerminalEnabled(true);
        // With an error code remove_all reports failure instead of throwing, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Time moves only here, one frame per call, so 60 default steps are one second of game time at
    // time scale 1.
    void Step(double seconds = 1.0 / 60.0) {
        clock_->Advance(seconds);
        world_->Frame();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Step();
    }

    static std::string ShellSceneText(const ShellOptions& options = {}) {
        nlohmann::json levels = nlohmann::json::array();
        for (int i = 0; i < options.levelCount; ++i) {
            const int id = options.levelIds.empty() ? i + 1 : options.levelIds[static_cast<std::size_t>(i)];
            levels.push_back({{"levelType", 0}, {"levelPrefab", LevelAsset(i + 1)}, {"levelId", id}});
        }
        // In this brace syntax a list made up only of pairs that start with a string becomes a
        // JSON object, and other lists become arrays. Dropping or adding a pair of braces can
        // change the shape and still compile. The game manager names its managers by path, so
        // renaming "Managers", "LevelManager" or "DebugManager" means changing those paths too.
        const nlohmann::json scene = {
            {"name", "Shell"},
            {"objects",
             {{{"name", "Managers"},
               {"children",
                {{{"name", "DebugManager"},
                  {"components", {{{"class", "LumoDebugManager"}, {"fields", options.debug}}}}},
                 {{"name", "EventManager"}, {"components", {{{"class", "LumoEventManager"}}}}},
                 {{"name", "LevelManager"},
                  {"components", {{{"class", "LumoLevelManager"}, {"fields", {{"levels", levels}}}}}}},
                 {{"name", "GameManager"},
                  {"components",
                   {{{"class", "GameManager"},
                     {"fields",
                      {{"_lumoLevelManager", "Managers/LevelManager"},
                       {"_lumoDebugManager", "Managers/DebugManager"}}}}}}}}}},
              {{"name", "UIInputManager"}, {"components", {{{"class", "UIInputManager"}}}}}}}};
        return scene.dump(2);
    }

    // Loads the shell scene; the game manager has woken, its first frame is still to come.
    void LoadShell(const ShellOptions& options = {}) {
        const engine::LoadResult loaded =
            world_->LoadSceneFromText(ShellSceneText(options), "Shell.scene.json");
        // A failed ASSERT returns from this helper only, which is why it returns void; the calling
        // test runs on.
        ASSERT_TRUE(loaded) << loaded.error;
    }

    // These accessors look the object up on each call, so they stay right after a Relaunch. They
    // dereference the result, so a scene with the object has to be loaded first.
    shell::UIInputManager& buttons() { return *engine::Find<shell::UIInputManager>(); }
    shell::LumoLevelManager& levels() { return *engine::Find<shell::LumoLevelManager>(); }
    shell::GameManager& game() { return *engine::Find<shell::GameManager>(); }
    engine::World& world() { return *world_; }
    engine::SettingsStore& settings() { return *settings_; }
    std::filesystem::path dataFolder() const { return root_ / "data"; }
    std::filesystem::path assetsFolder() const { return root_ / "assets"; }

    // What was written, with the debug log's prefixes taken off (plain lines as they are).
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const std::string& text : console.texts()) {
            const auto end = text.find("</color> ");
            const bool prefixed = text.starts_with("<b>Kelvo SDK:</b>\n") && end != std::string::npos;
            // "</color> " is nine characters long, so a prefixed line that ends in "</color>
            // MainMenuState entered" becomes "MainMenuState entered".
            messages.push_back(prefixed ? text.substr(end + 9) : text);
        }
        return messages;
    }
    int CountMessage(const std::string& message) const {
        int count = 0;
        // The whole message has to match, and a prefixed and a plain copy of the same text both
        // count.
        for (const std::string& m : Messages())
            count += m == message ? 1 : 0;
        return count;
    }
    // The messages that are among `wanted`, in the order written.
    std::vector<std::string> Only(std::initializer_list<std::string> wanted) const {
        const std::set<std::string> keep(wanted);
        std::vector<std::string> kept;
        for (const std::string& m : Messages())
            if (keep.contains(m)) kept.push_back(m);
        return kept;
    }
    std::vector<std::string> WarningsAndErrors() const {
        std::vector<std::string> found;
        for (const auto& line : console.lines())
            if (line.level != engine::LogLevel::Info) found.push_back(line.text);
        return found;
    }
    // Names of the level objects at the root of the loaded scene.
    std::vector<std::string> LevelObjects() const {
        std::vector<std::string> names;
        for (engine::GameObject* object : world_->loadedScene().rootObjects())
            if (object->name().starts_with("Level_")) names.push_back(object->name());
        return names;
    }

    // The zero is fixed in the name, so this fits the numbers 1 to 9.
    static std::string LevelAsset(int number) { return "levels/level_0" + std::to_string(number) + ".json"; }

    engine::ConsoleCapture console;
    std::shared_ptr<RecordingPublisher> publisher = std::make_shared<RecordingPublisher>();

private:
    // Kept so that a relaunch starts the same systems as the first launch.
    engine::EngineSystems systems_;
    void MakeWorld() {
        auto clock = std::make_unique<engine::ManualClock>();
        // The World owns the clock. This plain pointer is for Step and is renewed with each new
        // World.
        clock_ = clock.get();
        world_ = std::make_unique<engine::World>(std::move(clock));
        world_->SetSettings(settings_.get());
        StartGame(*world_, systems_);
    }

    static std::filesystem::path MakeRoot() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test programs running side by side out of each
        // other's folders. Parameterized tests have slashes in their names, which would otherwise
        // turn into nested directories.
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        const auto root =
            std::filesystem::temp_directory_path() / ("glyph-shell-" + std::to_string(getpid()) + "-" + name);
        // An earlier run with the same process id may have left a folder behind. Nothing is
        // created here; WriteLevelTemplates does that.
        std::filesystem::remove_all(root);
        return root;
    }

    void WriteLevelTemplates() const {
        std::filesystem::create_directories(root_ / "assets" / "levels");
        for (int i = 1; i <= 9; ++i) {
            const nlohmann::json level = {{"name", "Level_0" + std::to_string(i)},
                                          {"children", {{{"name", "Track"}}}}};
            // The temporary stream closes at the end of the statement, so the file is complete
            // before a World can read it.
            std::ofstream(root_ / "assets" / LevelAsset(i)) << level.dump();
        }
    }

    std::filesystem::path root_;
    // Declared before world_, so it is destroyed after it; the World holds a bare pointer to this
    // store.
    std::unique_ptr<engine::SettingsStore> settings_;
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::World> world_;
};
