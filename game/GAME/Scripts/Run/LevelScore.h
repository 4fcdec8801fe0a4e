#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class SettingsStore;
}

namespace GAME::Scripts {

// LevelScore: what a won level is worth. Every member a whole finish gate absorbs scores that
// gate's multiplier, so a crowd absorbed whole scores its size at the finish times the gate's
// multiplier. One to three stars come from the level file's "stars": [one, two, three] (score
// thresholds, rising), and the best score of each level is kept in the settings store under
// "best_level_<n>".
class LevelScore {
public:
    using Thresholds = std::array<int, 3>;

    struct Result {
        int level = 0;
        int score = 0;
        int stars = 0;  // 0 when the level has no thresholds
        int best = 0;   // after this run
        bool newBest = false;
    };

    static std::string BestKey(int level);
    static int Stars(int score, const Thresholds& thresholds);
    // The "stars" of a level file; nullopt with `error` naming the file and what is wrong when the
    // file cannot be read or the key is missing or is not three rising whole numbers above 0.
    static std::optional<Thresholds> ReadThresholds(const std::filesystem::path& file, std::string& error);
    // Scores the run and keeps a new best. A stored best that is not a whole number of 0 or more
    // (another program's value) counts as none and is replaced.
    static Result Record(engine::SettingsStore& store, int level, int score,
                         const std::optional<Thresholds>& thresholds);
};

}  // namespace GAME::Scripts
