/*
 * Turns a level's score into stars and keeps the best score in the settings store. ReadThresholds
 * checks a level file's star limits, Stars counts how many of them a score reaches, and Record
 * joins that count with the stored best. No state is held here between calls.
 */
#include "GAME/Scripts/Run/LevelScore.h"

#include <fstream>

#include <engine/store/SettingsStore.h>
#include <nlohmann/json.hpp>

namespace GAME::Scripts {

std::string LevelScore::BestKey(int level) {
    return "best_level_" + std::to_string(level);
}

// Reaching a threshold exactly counts: with 10, 20 and 30, a score of 20 earns two stars and 9
// earns none.
int LevelScore::Stars(int score, const Thresholds& thresholds) {
    int stars = 0;
    for (int threshold : thresholds)
        stars += score >= threshold;
    return stars;
}

std::optional<LevelScore::Thresholds> LevelScore::ReadThresholds(const std::filesystem::path& file,
                                                                 std::string& error) {
    const std::string assetPath = file.string();
    std::ifstream in(file);
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // test below reports through error.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (file.empty() || doc.is_discarded() || !doc.is_object()) {
        error = assetPath + ": cannot read the level file for its stars";
        return std::nullopt;
    }
    if (!doc.contains("stars")) {
        error = assetPath + ": no \"stars\": [one, two, three]";
        return std::nullopt;
    }
    const nlohmann::json& stars = doc["stars"];
    Thresholds thresholds{};
    bool ok = stars.is_array() && stars.size() == 3;
    // The first bad entry clears ok and ends the loop, so an entry is compared only with a
    // neighbour that was already accepted.
    for (std::size_t i = 0; ok && i < 3; ++i) {
        ok = stars[i].is_number_integer() && stars[i].get<long long>() > 0 &&
             stars[i].get<long long>() < (1LL << 30);
        if (ok) thresholds[i] = stars[i].get<int>();
        if (ok && i > 0) ok = thresholds[i] > thresholds[i - 1];
    }
    if (!ok) {
        error = assetPath + ": \"stars\" must be three rising whole numbers above 0, not " + stars.dump();
        return std::nullopt;
    }
    return thresholds;
}

LevelScore::Result LevelScore::Record(engine::SettingsStore& store, int level, int score,
                                      const std::optional<Thresholds>& thresholds) {
    Result result;
    result.level = level;
    result.score = score;
    result.stars = thresholds ? Stars(score, *thresholds) : 0;
    const std::string key = BestKey(level);
    // -1 stands for no best, so a first win that scores 0 is still a new best and gets written.
    const bool stored = store.TypeOf(key) == engine::SettingsStore::Type::Int && store.GetInt(key, -1) >= 0;
    const int before = stored ? store.GetInt(key) : -1;
    result.newBest = score > before;
    result.best = result.newBest ? score : before;
    if (result.newBest) store.SetInt(key, score);
    return result;
}

}  // namespace GAME::Scripts
