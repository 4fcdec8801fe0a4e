// The shipped game scene, loaded from the assets folder and run for a few frames.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ShellFixture.h"

using Strings = std::vector<std::string>;

TEST_F(ShellTest, TheGameSceneLoadsBuildsLevelOneAndPlays) {
    engine::Paths::SetAssetsFolder({});  // the real assets (GLYPH_ASSETS, else the source tree)
    OutsideSdks::SetPublisher(nullptr);  // the file record, in this test's data folder

    const engine::LoadResult loaded = world().LoadScene("scenes/Game.scene.json");
    ASSERT_TRUE(loaded) << loaded.error;
    Steps(3);
    ASSERT_TRUE(buttons().CallInvokable("PlayButton"));
    Steps(3);
    ASSERT_TRUE(buttons().CallInvokable("NextLevelButton"));
    Steps(3);

    EXPECT_TRUE(WarningsAndErrors().empty()) << WarningsAndErrors().front();
    EXPECT_EQ(Only({"Starting", "Game is starting", "VANTA Level start :1", "VANTA Level start :2"}),
              (Strings{"VANTA Level start :1", "Starting", "Game is starting", "VANTA Level start :2",
                       "Game is starting"}));
    EXPECT_EQ(LevelObjects(), Strings{"Level_02(Clone)"});
    EXPECT_EQ(settings().GetInt("level"), 2);

    Strings events;
    std::ifstream in(dataFolder() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line)["event"]);
    EXPECT_EQ(events, (Strings{"level_started", "social_initialized", "app_activated",
                               "analytics_initialized", "level_started"}));
}
