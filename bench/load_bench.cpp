// Loading a level as the game loads it, at sizes no shipped level comes near: the first draw gate
// of level 1 (its frame, letter and display, every reference a path inside the file) repeated
// 5,000 and 20,000 times on the level's track, loaded and woken with the Game scene (its managers,
// recognisers and stroke capture, which every gate looks up as it wakes) in a headless world.
// Loading must grow in proportion to the gates: 20,000 gates within 4 times the time of 5,000.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/World.h>
#include <engine/data/FileReader.h>
#include <engine/data/Paths.h>
#include <engine/store/SettingsStore.h>
#include <nlohmann/json.hpp>

#include "GameStart.h"

namespace {

using json = nlohmann::json;

// The Game scene with level 1 beside it carrying `gates` copies of its first draw gate; each
// copy's references name the copy.
std::string GameWithGates(const json& game, const json& level, int gates) {
    json scene = level;
    json& track = scene["children"][0];
    json model;
    for (const json& child : track["children"])
        if (child.value("name", "").starts_with("DrawGate")) {
            model = child;
            break;
        }
    const std::string modelPath =
        scene.value("name", "") + "/" + track.value("name", "") + "/" + model.value("name", "");
    const std::string text = model.dump();
    for (int i = 0; i < gates; ++i) {
        const std::string name = "Gate" + std::to_string(i);
        std::string copy = text;
        const std::string path = scene.value("name", "") + "/" + track.value("name", "") + "/" + name;
        for (auto at = copy.find(modelPath); at != std::string::npos;
             at = copy.find(modelPath, at + path.size()))
            copy.replace(at, modelPath.size(), path);
        json gate = json::parse(copy);
        gate["name"] = name;
        track["children"].push_back(std::move(gate));
    }
    json whole = game;
    whole["objects"].push_back(std::move(scene));
    return whole.dump();
}

double LoadSeconds(const std::string& text) {
    const auto settings = engine::SettingsStore::InMemory();
    engine::World world{std::make_unique<engine::ManualClock>()};
    world.SetSettings(settings.get());
    StartGame(world);
    const auto start = std::chrono::steady_clock::now();
    const engine::LoadResult loaded = world.LoadSceneFromText(text, "Game.scene.json");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!loaded) {
        std::fprintf(stderr, "load_bench: %s\n", loaded.error.c_str());
        return -1.0;
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    // Other sizes, for looking into where the time goes: load_bench SMALL LARGE.
    const int smallGates = argc > 2 ? std::atoi(argv[1]) : 5000;
    const int largeGates = argc > 2 ? std::atoi(argv[2]) : 20000;
    engine::Console::SetTerminalEnabled(false);
    std::string why;
    const auto levelFile =
        engine::FileReader::ReadText(engine::Paths::ResolveAsset("levels/level_01.json"), why);
    const auto gameFile =
        engine::FileReader::ReadText(engine::Paths::ResolveAsset("scenes/Game.scene.json"), why);
    if (!levelFile || !gameFile) {
        std::fprintf(stderr, "load_bench: %s\n", why.c_str());
        return 1;
    }
    const json level = json::parse(*levelFile), game = json::parse(*gameFile);
    const double small = LoadSeconds(GameWithGates(game, level, smallGates));
    const double large = LoadSeconds(GameWithGates(game, level, largeGates));
    if (small < 0 || large < 0) return 1;
    const double ratio = large / small;
    const double target = static_cast<double>(largeGates) / smallGates;
    std::printf("level of %d gates: %.3f s; of %d gates: %.3f s\n", smallGates, small, largeGates, large);
    std::printf("%d gates against %d: %.2f x (target at most %.0f x, in proportion: %s)\n", largeGates,
                smallGates, ratio, target, ratio <= target ? "met" : "NOT MET");
    return ratio <= target ? 0 : 1;
}
