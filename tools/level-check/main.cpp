// level-check: reads every level of assets/levels and reports, per level, its length in seconds
// of scrolling, its gates (letters, operators and ranges), obstacles and enemy crowds, the best
// and the worst crowd a player can bring to the finish, and every reference that does not
// resolve. It fails when a level cannot be won even with the best drawings, holds a broken
// reference, saves an operator its gate cannot apply as shown, or has no "stars" thresholds. --map DIR writes
// a top-down map of each level as a PNG.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <engine/core/Clock.h>
#include <engine/core/World.h>
#include <engine/data/AssetStore.h>
#include <engine/data/Paths.h>
#include <engine/data/TemplateInstances.h>
#include <engine/render/Texture2D.h>
#include <engine/start/EngineStart.h>

#include "GameStart.h"

#include "GAME/Scripts/Data/DrawTypes.h"
#include "GAME/Scripts/Run/LevelScore.h"
#include "Global/Gates/DrawGate.h"
#include "Global/Gates/NormalizedGate.h"
#include "Global/Gates/OperatorType.h"
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr float kSpeed = 7.5f;  // the scroller's units per second at factor 1

enum class Kind { DrawGate, FinishGate, Arrows, Animation, Enemy, Player };

struct Item {
    Kind kind = Kind::DrawGate;
    std::string name;
    float z = 0.0f;
    std::string letter;
    OperatorType type = OperatorType::SubAdd;
    float minValue = 0.0f, maxValue = 0.0f;
    int uses = 1;
    int count = 0;
    float multiplier = 1.0f;
};

struct Level {
    std::string file, name, about;
    std::vector<Item> items;
    std::vector<std::string> broken;   // references that do not resolve
    std::vector<std::string> refused;  // values the game cannot use as they are saved
    std::string stars;                 // the score thresholds, as read
};

// The operator a gate applies for a drawing of quality q (0 or 1), snapped as the gate snaps it.
float OperatorAt(const Item& gate, float q) {
    float v = gate.minValue + (gate.maxValue - gate.minValue) * q;
    if (v >= 0.0f && v <= 1.1f)
        v = 1.1f;
    else if (v >= -1.1f && v < 0.0f)
        v = -1.1f;
    return gate.type == OperatorType::SubAdd ? std::trunc(v) : v;
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// The operator a gate shows before anything is drawn is the one it applies to a crowd that
// arrives undrawn: it must be one the gate can apply as shown, within the gate's range.
void CheckSavedOperator(const Item& gate, float saved, const std::string& where,
                        std::vector<std::string>& refused) {
    const std::string shown = NormalizedGate::OperatorText(gate.type, saved);
    if (!NormalizedGate::CanApply(gate.type, saved)) {
        refused.push_back(
            where + " > NormalizedGate._operatorValue " + Number(saved) + " (shown \"" + shown + "\"): " +
            (gate.type == OperatorType::SubAdd ? "an add or subtract gate needs a whole number of at "
                                                 "least 1 either way"
                                               : "a multiply or divide gate needs a factor of at "
                                                 "least 1.1 either way"));
        return;
    }
    const float low = std::min(OperatorAt(gate, 0.0f), OperatorAt(gate, 1.0f));
    const float high = std::max(OperatorAt(gate, 0.0f), OperatorAt(gate, 1.0f));
    if (saved < low || saved > high)
        refused.push_back(where + " > NormalizedGate._operatorValue " + Number(saved) + " (shown \"" + shown +
                          "\"): outside the gate's range " + Number(low) + " to " + Number(high));
}

void CollectPaths(const json& object, const std::string& prefix, std::set<std::string>& paths) {
    const std::string path =
        prefix.empty() ? object.value("name", "") : prefix + "/" + object.value("name", "");
    paths.insert(path);
    for (const json& child : object.value("children", json::array()))
        CollectPaths(child, path, paths);
}

void CheckReference(const json& value, const std::string& root, const std::set<std::string>& paths,
                    const fs::path& assets, const std::string& where, std::vector<std::string>& broken) {
    if (value.is_array()) {
        for (const json& v : value)
            CheckReference(v, root, paths, assets, where, broken);
        return;
    }
    if (!value.is_string()) return;
    std::string text = value.get<std::string>();
    if (text.starts_with(root + "/") || text == root) {
        const std::string path = text.substr(0, text.find('#'));
        if (!paths.contains(path)) broken.push_back(where + ": " + text);
    } else if (text.find('/') != std::string::npos && (text.ends_with(".json") || text.ends_with(".mat"))) {
        if (!fs::exists(assets / text)) broken.push_back(where + ": " + text);
    }
}

void Walk(const json& object, float parentZ, const std::string& prefix, Level& level,
          const std::set<std::string>& paths, const fs::path& assets) {
    const std::string name = object.value("name", "");
    const std::string path = prefix.empty() ? name : prefix + "/" + name;
    float z = parentZ;
    if (object.contains("transform") && object["transform"].contains("position"))
        z += object["transform"]["position"][2].get<float>();
    for (const json& component : object.value("components", json::array())) {
        const std::string cls = component.value("class", "");
        const json fields = component.value("fields", json::object());
        for (const auto& [key, value] : fields.items())
            CheckReference(value, level.name, paths, assets, path + " > " + cls + "." + key, level.broken);
        Item item;
        item.name = name;
        item.z = z;
        const int letter = fields.value("drawType", 0);
        item.letter = GAME::Scripts::Data::IsDrawType(letter)
                          ? ToString(static_cast<GAME::Scripts::Data::DrawTypes>(letter))
                          : "?";
        item.uses = fields.value("useLimit", 1);
        if (cls == "DrawGate") {
            level.items.push_back(item);
        } else if (cls == "NormalizedGate" && !level.items.empty() &&
                   level.items.back().kind == Kind::DrawGate) {
            level.items.back().type = static_cast<OperatorType>(fields.value("_operatorType", 0));
            level.items.back().minValue = fields.value("minValue", 0.0f);
            level.items.back().maxValue = fields.value("maxValue", 1.0f);
            CheckSavedOperator(level.items.back(), fields.value("_operatorValue", 0.0f), path, level.refused);
        } else if (cls == "FinishGate") {
            item.kind = Kind::FinishGate;
            item.multiplier = fields.value("_multiplier", 1.0f);
            if (!fields.contains("_breakableGate")) item.letter = "";
            level.items.push_back(item);
        } else if (cls == "ArrowTriggerObstacle" || cls == "AnimationTriggerObstacle") {
            item.kind = cls == "ArrowTriggerObstacle" ? Kind::Arrows : Kind::Animation;
            level.items.push_back(item);
        } else if (cls == "CrowdManager") {
            item.kind = fields.value("type", 0) == 0 ? Kind::Player : Kind::Enemy;
            item.count = fields.value("initialCount", 0);
            level.items.push_back(item);
        }
    }
    for (const json& child : object.value("children", json::array()))
        Walk(child, z, path, level, paths, assets);
}

// What the game itself refuses when it loads the level (counts, kinds and numbers out of range,
// a file too large); "" when it loads. One loader decides, so this tool never passes a level that
// the game turns away.
std::string GameRefusal(const fs::path& file, const fs::path& assets) {
    engine::Paths::SetAssetsFolder(assets);
    engine::World world{std::make_unique<engine::ManualClock>()};
    StartGame(world, engine::EngineSystems::Headless);
    std::string error;
    const engine::GameObject* level =
        world.assets().LoadTemplate("levels/" + file.filename().string(), &error);
    if (!level) return error;
    const std::string why = Assets::KelvoSDK::Scripts::LumoLevelManager::WhyUnplayable(*level);
    return why.empty() ? "" : file.filename().string() + ": the level cannot be played: " + why;
}

std::optional<Level> Read(const fs::path& file, const fs::path& assets, std::string& error) {
    if (std::string refusal = GameRefusal(file, assets); !refusal.empty()) {
        error = "FAIL: the game refuses " + refusal;
        return std::nullopt;
    }
    std::ifstream in(file);
    const json written = json::parse(in, nullptr, false);
    if (written.is_discarded() || !written.is_object()) {
        error = file.string() + ": not a JSON object";
        return std::nullopt;
    }
    // The level as the game builds it: every template it places written out in full.
    engine::TemplateInstances instances;
    std::string why;
    const std::optional<json> expanded = instances.ExpandTree(written, "", why);
    if (!expanded) {
        error = file.string() + ": " + why;
        return std::nullopt;
    }
    const json& doc = *expanded;
    Level level;
    level.file = file.filename().string();
    level.name = doc.value("name", "");
    level.about = doc.value("about", "");
    std::string starsError;
    if (const auto stars = GAME::Scripts::LevelScore::ReadThresholds(file, starsError))
        level.stars = std::to_string((*stars)[0]) + ", " + std::to_string((*stars)[1]) + ", " +
                      std::to_string((*stars)[2]);
    else
        level.refused.push_back(starsError);
    std::set<std::string> paths;
    CollectPaths(doc, "", paths);
    Walk(doc, 0.0f, "", level, paths, assets);
    std::stable_sort(level.items.begin(), level.items.end(),
                     [](const Item& a, const Item& b) { return a.z < b.z; });
    return level;
}

// Members of the enemy crowd behind an arrow post that its volley takes, about: twelve arrows
// fall through a crowd of tens, each taking the members it touches.
constexpr int kArrowKills = 15;

// The crowd at the first finish gate the player leaves whole, drawing every gate at quality q (at
// 1 every obstacle's letter too). An enemy crowd trades member for member; a crowd that reaches
// nobody has lost.
int CrowdAtFinish(const Level& level, float q) {
    int n = 0;
    int arrows = 0;  // kills waiting for the next enemy crowd
    for (const Item& item : level.items) {
        switch (item.kind) {
            case Kind::Player:
                n = item.count;
                break;
            case Kind::DrawGate:
                n = std::max(0, DrawGate::CountAfter(item.type, OperatorAt(item, q), n));
                break;
            case Kind::Enemy:
                n = std::max(0, n - std::max(0, item.count - arrows));
                arrows = 0;
                break;
            case Kind::Arrows:
                if (q >= 1.0f) arrows = kArrowKills;
                break;
            case Kind::FinishGate:
                return n;
            default:
                break;
        }
        if (n == 0) return 0;
    }
    return n;
}

void Report(const Level& level, int best, int worst) {
    float end = 0.0f;
    for (const Item& item : level.items)
        end = std::max(end, item.z);
    std::cout << level.file << " (" << level.name << "): " << Number(std::round(end / kSpeed * 10) / 10)
              << " s of scrolling\n  about: " << level.about << "\n";
    if (!level.stars.empty()) std::cout << "  stars at scores " << level.stars << "\n";
    for (const Item& item : level.items) {
        std::cout << "  z " << Number(item.z) << "  ";
        switch (item.kind) {
            case Kind::Player:
                std::cout << "player crowd of " << item.count;
                break;
            case Kind::Enemy:
                std::cout << "enemy crowd of " << item.count;
                break;
            case Kind::DrawGate:
                std::cout << "draw gate " << item.letter << ", "
                          << (item.type == OperatorType::SubAdd ? "add" : "multiply") << " "
                          << Number(item.minValue) << " to " << Number(item.maxValue)
                          << (item.uses > 1 ? ", " + std::to_string(item.uses) + " uses" : "");
                break;
            case Kind::FinishGate:
                std::cout << (item.letter.empty()
                                  ? "finish wall"
                                  : "finish gate " + item.letter + " x" + Number(item.multiplier));
                break;
            case Kind::Arrows:
                std::cout << "arrow obstacle " << item.letter;
                break;
            case Kind::Animation:
                std::cout << "animated obstacle " << item.letter;
                break;
        }
        std::cout << "\n";
    }
    std::cout << "  crowd at the finish: best " << best << ", worst " << worst << "\n";
    for (const std::string& ref : level.broken)
        std::cout << "  unresolved reference: " << ref << "\n";
    for (const std::string& value : level.refused)
        std::cout << "  refused: " << value << "\n";
}

bool WriteMap(const Level& level, const fs::path& file, std::string& error) {
    float end = 1.0f;
    for (const Item& item : level.items)
        end = std::max(end, item.z + 10.0f);
    const int width = 120, height = static_cast<int>(end * 3.0f);
    engine::Texture2D map(width, height);
    auto fill = [&](int x0, int y0, int x1, int y1, engine::Color c) {
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
                map.SetPixel(x, y, c);
    };
    fill(0, 0, width, height, {0.29f, 0.58f, 0.28f, 1});
    fill(39, 0, 81, height, {0.53f, 0.55f, 0.6f, 1});
    for (const Item& item : level.items) {
        const int y = static_cast<int>((item.z + 10.0f) * 3.0f);
        switch (item.kind) {
            case Kind::Player:
                fill(48, y - 6, 72, y + 6, {0.18f, 0.49f, 0.88f, 1});
                break;
            case Kind::Enemy:
                fill(48, y - 6, 72, y + 6, {0.88f, 0.26f, 0.23f, 1});
                break;
            case Kind::DrawGate:
                fill(39, y - 2, 81, y + 2, {0.0f, 0.6f, 1.0f, 1});
                break;
            case Kind::FinishGate:
                fill(36, y - 2, 84, y + 2,
                     item.letter.empty() ? engine::Color{0.9f, 0.9f, 0.92f, 1}
                                         : engine::Color{0.66f, 0.86f, 1.0f, 1});
                break;
            case Kind::Arrows:
                fill(52, y - 4, 68, y + 4, {0.23f, 0.17f, 0.13f, 1});
                break;
            case Kind::Animation:
                fill(50, y - 3, 70, y + 3, {0.54f, 0.23f, 0.18f, 1});
                break;
        }
    }
    map.Apply();
    return map.SavePNG(file, error);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks the levels: length, gates, crowds, best and worst finish, references."};
    std::string assetsDir = "assets";
    std::string mapDir;
    app.add_option("--assets", assetsDir, "The assets folder (default: assets)");
    app.add_option("--map", mapDir, "Write a top-down map of each level as a PNG into this folder");
    CLI11_PARSE(app, argc, argv);
    const fs::path assets(assetsDir);
    engine::Paths::SetAssetsFolder(assets);
    // A template's overrides are checked against the fields of its components' classes, which
    // the start-up makes known.
    engine::World world{std::make_unique<engine::ManualClock>()};
    StartGame(world, engine::EngineSystems::Headless);
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(assets / "levels", ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::cerr << "level-check: no level in " << (assets / "levels").string() << "\n";
        return 1;
    }
    if (!mapDir.empty()) fs::create_directories(mapDir, ec);
    int failures = 0;
    for (const fs::path& file : files) {
        std::string error;
        const std::optional<Level> level = Read(file, assets, error);
        if (!level) {
            std::cout << error << "\n";
            ++failures;
            continue;
        }
        const int best = CrowdAtFinish(*level, 1.0f), worst = CrowdAtFinish(*level, 0.0f);
        Report(*level, best, worst);
        if (best < 1) std::cout << "  FAIL: the level cannot be won\n";
        if (best < 1 || !level->broken.empty() || !level->refused.empty()) ++failures;
        if (!mapDir.empty() && !WriteMap(*level, fs::path(mapDir) / (file.stem().string() + ".png"), error)) {
            std::cout << "  " << error << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
