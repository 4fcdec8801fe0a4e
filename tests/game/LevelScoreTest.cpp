// The score of a won level: stars from the level file's thresholds, the best kept in a real
// settings file across a reopen, and the finish gate that absorbs the crowd setting the multiplier.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/store/SettingsStore.h>

#include "GAME/Scripts/Run/LevelScore.h"
#include "TestTempPath.h"

namespace {

using GAME::Scripts::LevelScore;

struct StarCase {
    int score;
    int stars;
};

// Each threshold is tried one below and exactly on it, since reaching it is enough: 29 earns one
// star and 30 earns two. A score of 5000 shows that the count stops at three.
TEST(LevelScore, StarsCountTheThresholdsReached) {
    const LevelScore::Thresholds thresholds{10, 30, 60};
    const std::vector<StarCase> cases = {{0, 0},  {9, 0},  {10, 1}, {29, 1},
                                         {30, 2}, {59, 2}, {60, 3}, {5000, 3}};
    for (const StarCase& c : cases)
        EXPECT_EQ(LevelScore::Stars(c.score, thresholds), c.stars) << c.score;
}

class LevelScoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestTempPath("glyph-score-");
        std::filesystem::create_directories(folder);
    }
    // The stores are locals of the test bodies, so they are already destroyed when the folder is
    // removed.
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(LevelScoreFileTest, TheBestIsKeptPerLevelAcrossAReopenAndOnlyABetterRunReplacesIt) {
    const std::string path = (folder / "settings.db").string();
    const LevelScore::Thresholds stars{10, 30, 60};
    {
        // The inner block destroys this store before the path is opened again, so the 40 read back
        // below has to come from the file.
        auto store = engine::SettingsStore::Open(path);
        const LevelScore::Result first = LevelScore::Record(*store, 3, 40, stars);
        EXPECT_TRUE(first.newBest);
        EXPECT_EQ(first.best, 40);
        EXPECT_EQ(first.stars, 2);
        const LevelScore::Result other = LevelScore::Record(*store, 4, 12, stars);
        EXPECT_TRUE(other.newBest) << "each level has its own best";
    }
    auto store = engine::SettingsStore::Open(path);
    EXPECT_EQ(store->GetInt(LevelScore::BestKey(3)), 40);
    // A run of 25 against a best of 40 still reports its own score, while best stays at 40.
    const LevelScore::Result worse = LevelScore::Record(*store, 3, 25, stars);
    EXPECT_FALSE(worse.newBest);
    EXPECT_EQ(worse.best, 40);
    EXPECT_EQ(worse.score, 25);
    const LevelScore::Result equal = LevelScore::Record(*store, 3, 40, stars);
    EXPECT_FALSE(equal.newBest) << "matching the best is not a new one";
    const LevelScore::Result better = LevelScore::Record(*store, 3, 75, stars);
    EXPECT_TRUE(better.newBest);
    EXPECT_EQ(better.stars, 3);
    // This opens the path a second time while the first store is still alive, so the 75 must have
    // reached the file without waiting for that store to close.
    EXPECT_EQ(engine::SettingsStore::Open(path)->GetInt(LevelScore::BestKey(3)), 75);
}

// A best another program wrote as text or below zero is no best: the run replaces it.
TEST_F(LevelScoreFileTest, AStoredBestThatIsNoScoreCountsAsNone) {
    auto store = engine::SettingsStore::Open((folder / "settings.db").string());
    store->SetString(LevelScore::BestKey(1), "lots");
    EXPECT_TRUE(LevelScore::Record(*store, 1, 5, std::nullopt).newBest);
    store->SetInt(LevelScore::BestKey(2), -3);
    // Zero is a real score and replaces a missing best. If the stored -3 were read as 0, this run
    // would only equal it and newBest would be false.
    const LevelScore::Result result = LevelScore::Record(*store, 2, 0, std::nullopt);
    EXPECT_TRUE(result.newBest);
    EXPECT_EQ(result.stars, 0) << "no thresholds, no stars";
    EXPECT_EQ(store->GetInt(LevelScore::BestKey(2)), 0);
}

struct ThresholdCase {
    const char* name;
    const char* file;  // the level file's text
    bool valid;
};

// Each bad file breaks the rule its name tells; Equal shows that the rise must be strict, as 10,
// 10, 20 is refused.
TEST_F(LevelScoreFileTest, ThresholdsAreThreeRisingWholeNumbersAboveZero) {
    const std::vector<ThresholdCase> cases = {
        {"Good", R"({"name": "L", "stars": [10, 30, 60]})", true},
        {"Missing", R"({"name": "L"})", false},
        {"TwoOnly", R"({"name": "L", "stars": [10, 30]})", false},
        {"Falling", R"({"name": "L", "stars": [60, 30, 10]})", false},
        {"Equal", R"({"name": "L", "stars": [10, 10, 20]})", false},
        {"Zero", R"({"name": "L", "stars": [0, 10, 20]})", false},
        {"Fraction", R"({"name": "L", "stars": [1.5, 10, 20]})", false},
        {"Text", R"({"name": "L", "stars": ["10", "30", "60"]})", false},
        {"NotJson", "{\"name\": ", false},
    };
    for (const ThresholdCase& c : cases) {
        const std::filesystem::path file = folder / (std::string(c.name) + ".json");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before ReadThresholds opens it.
        std::ofstream(file) << c.file;
        // A fresh string for each case keeps an earlier message from passing the check on the
        // file's path.
        std::string error;
        const auto thresholds = LevelScore::ReadThresholds(file.string(), error);
        EXPECT_EQ(thresholds.has_value(), c.valid) << c.name;
        if (!c.valid) {
            EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": " << error;
        }
    }
    // The loop only asks whether a value came back. Good.json, written by its first case, is read
    // again to check the three numbers and their order.
    std::string error;
    EXPECT_EQ(LevelScore::ReadThresholds((folder / "Good.json").string(), error),
              (LevelScore::Thresholds{10, 30, 60}));
}

}  // namespace
