#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <nlohmann/json.hpp>

#include "CrowdFixture.h"
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"

using Assets::KelvoSDK::Scripts::LumoLevelManager;
using json = nlohmann::json;

namespace {

// One object "A" carrying one component, as a level file writes it.
std::string OneComponent(const std::string& cls, const json& fields, const json& transform = json::object()) {
    json object = {{"name", "A"}, {"components", {{{"class", cls}, {"fields", fields}}}}};
    if (!transform.empty()) object["transform"] = transform;
    return json{{"objects", {object}}}.dump();
}

}  // namespace

using HostileLevelTest = CrowdTest;

// Each value the game cannot run with is refused at load, naming the file, the object, the
// component and the field; none of them reaches a running scene.
TEST_F(HostileLevelTest, ValuesOutOfRangeAreRefusedNamingFileObjectAndField) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {OneComponent("CrowdManager", {{"initialCount", 1000000000}}),
         "A > CrowdManager.initialCount: 1000000000 is outside 0 to 1000, the most a crowd holds"},
        {OneComponent("CrowdManager", {{"type", 1}, {"initialCount", -1000000000}}),
         "A > CrowdManager.initialCount: -1000000000 is outside 0 to 1000, the most a crowd holds"},
        {OneComponent("CrowdManager", {{"initialCount", -5}}),
         "A > CrowdManager.initialCount: -5 is outside 0 to 1000, the most a crowd holds"},
        {OneComponent("CrowdManager", {{"type", 7}}),
         "A > CrowdManager.type: 7 is not a side (0 player, 1 enemy)"},
        {OneComponent("DrawGate", {{"drawType", 99}}),
         "A > DrawGate.drawType: 99 is not a letter (0 to 4: V, I, Z, O, S)"},
        {OneComponent("DrawGate", {{"useLimit", -1}}), "A > DrawGate.useLimit: -1 is outside 0 to 1000"},
        {OneComponent("NormalizedGate", {{"maxValue", 5000}}),
         "A > NormalizedGate.maxValue: 5000 is outside -1000 to 1000, the most a crowd holds"},
        {OneComponent("NormalizedGate", {{"_operatorType", 2}}),
         "A > NormalizedGate._operatorType: 2 is not an operator (0 add or subtract, 1 multiply or divide)"},
        {OneComponent("FinishGate", {{"_multiplier", 1e38}}),
         "A > FinishGate._multiplier: number 1e+38 is beyond +-1000000"},
        {OneComponent("FinishGate", {{"_multiplier", 500}}),
         "A > FinishGate._multiplier: 500 is outside 0 to 100"},
        {OneComponent("MoveZ", {{"_velocityZ", -2000}}),
         "A > MoveZ._velocityZ: -2000 is outside -100 to 100 units a second"},
        // A float field given a number past a float's range would be infinite.
        {OneComponent("MoveZ", {}, {{"position", {0, 0, 1e39}}}),
         "A > Transform.localPosition: number 1e+39 is beyond"},
        {OneComponent("MoveZ", {}, {{"scale", {1, 2e6, 1}}}),
         "A > Transform.localScale: number 2000000.0 is beyond"},
    };
    for (const Case& c : cases) {
        const engine::LoadResult loaded = world().LoadSceneFromText(c.text, "Bad.scene.json");
        EXPECT_FALSE(loaded) << c.error;
        EXPECT_TRUE(loaded.error.starts_with("Bad.scene.json: " + c.error)) << loaded.error;
    }
    // The edges themselves are values the game runs with.
    EXPECT_TRUE(world().LoadSceneFromText(
        OneComponent("NormalizedGate", {{"minValue", -1000}, {"maxValue", 1000}}), "Edges.scene.json"));
}

// A gate's operator may ask for more than a crowd holds: the crowd stops at the maximum, the
// change asked for is still recorded, and the console says so once.
TEST_F(HostileLevelTest, AGateNeverGrowsACrowdPastTheMaximum) {
    CrowdManager& crowd = MakeCrowd(PlayerType::Player, 990);
    console.Clear();
    crowd.UpdateCount(5000);
    EXPECT_EQ(crowd.Count(), CrowdManager::kMaxCount);
    EXPECT_EQ(crowd.lastIncrement, 4010);
    crowd.UpdateCount(2'000'000'000);
    EXPECT_EQ(crowd.Count(), CrowdManager::kMaxCount);
    std::vector<std::string> capped;
    for (const auto& line : console.lines())
        if (line.text.find("a crowd holds at most 1000") != std::string::npos) capped.push_back(line.text);
    ASSERT_EQ(capped.size(), 1u);
    EXPECT_NE(capped[0].find("a crowd of 5000 was asked for"), std::string::npos) << capped[0];
    crowd.UpdateCount(3);
    EXPECT_EQ(crowd.Count(), 3);
}

// Too many crowds, or too many members among them, make a level no frame can carry.
TEST_F(HostileLevelTest, ALevelWithMoreCrowdsOrMembersThanAFrameCarriesCannotBePlayed) {
    struct Case {
        int crowds;
        int each;
        std::string why;
    } cases[] = {
        {3, 10, ""},
        {LumoLevelManager::kMaxCrowdsPerLevel + 1, 0, "it has 101 crowds; a level holds at most 100"},
        {6, 1000, "its crowds start with 6000 members together; a level holds at most 5000"},
    };
    for (const Case& c : cases) {
        engine::GameObject& level = world().assets().CreateTemplate("Level");
        for (int i = 0; i < c.crowds; ++i) {
            engine::GameObject& child = engine::GameObject::Create("Crowd", &level.scene());
            child.transform().SetParent(&level.transform(), false);
            child.AddComponent<CrowdManager>().initialCount = c.each;
        }
        EXPECT_EQ(LumoLevelManager::WhyUnplayable(level), c.why);
    }
}
