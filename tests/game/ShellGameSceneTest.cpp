// The shipped game scene, loaded from the assets folder and run for a few frames.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <engine/ui/Text.h>

#include "ShellFixture.h"
#include "Tools/LevelNumberLabel.h"

using Strings = std::vector<std::string>;

// Drives the scene from load through PlayButton to NextLevelButton, with three frames after each
// step, then checks the outcome three ways: the console lines, the stored level and the analytics
// record on disk.
TEST_F(ShellTest, TheGameSceneLoadsBuildsLevelOneAndPlays) {
    engine::Paths::SetAssetsFolder({});  // the real assets (GLYPH_ASSETS, else the source tree)
    OutsideSdks::SetPublisher(nullptr);  // the file record, in this test's data folder

    const engine::LoadResult loaded = world().LoadScene("scenes/Game.scene.json");
    ASSERT_TRUE(loaded) << loaded.error;
    Steps(3);
    // CallInvokable takes the handler by name, so a handler that cannot be called this way fails
    // here instead of later as a missing log line.
    ASSERT_TRUE(buttons().CallInvokable("PlayButton"));
    Steps(3);
    ASSERT_TRUE(buttons().CallInvokable("NextLevelButton"));
    Steps(3);

    // The streamed front() is evaluated just when the expectation fails, so it does not run on an
    // empty list.
    EXPECT_TRUE(WarningsAndErrors().empty()) << WarningsAndErrors().front();
    // The result follows the order of logging, not the order of the arguments: "Starting" is
    // passed first but expected second. Repeats count too, since "Game is starting" is passed once
    // and expected twice.
    EXPECT_EQ(Only({"Starting", "Game is starting", "VANTA Level start :1", "VANTA Level start :2"}),
              (Strings{"VANTA Level start :1", "Starting", "Game is starting", "VANTA Level start :2",
                       "Game is starting"}));
    EXPECT_EQ(LevelObjects(), Strings{"Level_02(Clone)"});
    EXPECT_EQ(settings().GetInt("level"), 2);

    Strings events;
    std::ifstream in(dataFolder() / "analytics.jsonl");
    // The record holds one JSON object per line. A missing file leaves the list empty, so the
    // comparison below fails instead of passing unnoticed.
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line)["event"]);
    // The start of level 1 is recorded ahead of the initialisation events, and the last entry
    // belongs to level 2.
    EXPECT_EQ(events, (Strings{"level_started", "social_initialized", "app_activated",
                               "analytics_initialized", "level_started"}));
}

// The shipped scene with each family: six role panels of that family under the canvas, and the level
// number on the main menu following the level reached.
class GameSceneFamilyTest : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameSceneFamilyTest, MakesTheFamilysPanelsAndShowsTheLevelReached) {
    engine::Paths::SetAssetsFolder({});
    OutsideSdks::SetPublisher(nullptr);
    const int type = GetParam();
    // Installed before LoadScene so that the family is already chosen when the panels are made.
    // The lambda copies type, so it does not depend on this local.
    world().SetSceneReadyHook([type](engine::Scene& scene) {
        for (const auto& object : scene.objects())
            if (auto* ui = object->GetComponent<shell::LumoUIManager>()) ui->Type = shell::UI_TYPE(type);
    });
    const engine::LoadResult loaded = world().LoadScene("scenes/Game.scene.json");
    ASSERT_TRUE(loaded) << loaded.error;
    Steps(2);
    const char* const families[] = {"Runner", "Race", "Casual"};
    auto* ui = engine::Find<shell::LumoUIManager>();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->panelCount(), 6u);
    for (engine::Transform* panel : world().loadedScene().FindObject("Canvas")->transform().children()) {
        const std::string name = panel->gameObject().name();
        // Dropping the seven characters of "(Clone)" gives the template's name: for family 2,
        // "CasualMainMenu(Clone)" is looked up as "PanelTemplates/Casual/CasualMainMenu". Each
        // child of the canvas is expected to carry that suffix.
        const std::string templatePath = std::string("PanelTemplates/") + families[type] + "/" +
                                         name.substr(0, name.size() - std::string("(Clone)").size());
        EXPECT_TRUE(world().loadedScene().FindObject(templatePath))
            << name << " is not of the " << families[type];
    }
    ASSERT_TRUE(buttons().CallInvokable("NextLevelButton"));
    Step();
    std::vector<std::string> labels;
    for (auto* label : engine::FindAll<glyph::LevelNumberLabel>())
        labels.push_back(label->gameObject().GetComponent<engine::Text>()->text);
    EXPECT_EQ(labels, Strings{"LEVEL 2"}) << "the main menu's label, the only one visible";
    EXPECT_TRUE(WarningsAndErrors().empty()) << WarningsAndErrors().front();
}

// Gives each case a readable suffix in the test's name. The parameter indexes a three-entry array
// here and in the test body, so the values must stay within 0 to 2, and both arrays must keep the
// same order.
std::string FamilyName(const ::testing::TestParamInfo<int>& info) {
    const char* const names[] = {"Runner", "Race", "Casual"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneFamilyTest, ::testing::Values(0, 1, 2), FamilyName);
