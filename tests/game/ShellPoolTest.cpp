// The tagged object pool: copies handed out in turn, tags that do not exist, and the scene data it
// refuses.

#include "ScreensFixture.h"

using nlohmann::json;

namespace {

// Builds one pool entry of the scene data. The prefab is a json value rather than a string, so a
// case can also pass something that is not a name.
json Pool(const std::string& tag, int size, const json& prefab = "Bullet") {
    return {{"tag", tag}, {"prefab", prefab}, {"size", size}};
}

}  // namespace

// With three copies, spawns 0, 1 and 2 take different ones and spawn 3 reuses the first. Its x
// then reads 3 instead of 0, so a reused copy is also moved to the new position.
TEST_F(ScreensTest, CopiesAreHandedOutInTurnWhetherOrNotTheyCameBack) {
    LoadScreens({.pools = nlohmann::json::array({Pool("Bullet", 3)})});
    Step();
    std::vector<engine::GameObject*> spawned;
    for (int i = 0; i < 4; ++i)
        spawned.push_back(pool().SpawnFromPool("Bullet", {float(i), 0, 0}, glm::quat(1, 0, 0, 0)));
    EXPECT_NE(spawned[0], spawned[1]);
    EXPECT_NE(spawned[1], spawned[2]);
    EXPECT_EQ(spawned[3], spawned[0]) << "the fourth spawn takes the first copy again, in use or not";
    EXPECT_EQ(spawned[0]->transform().position().x, 3.0f);

    pool().DestoryFromPool("Bullet", *spawned[2]);
    EXPECT_FALSE(spawned[2]->activeSelf());
    // Four spawns leave the turn at the second copy. Returning the third just deactivates it and
    // does not move it forward, so spawned[1] comes next.
    EXPECT_EQ(pool().SpawnFromPool("Bullet", {}, glm::quat(1, 0, 0, 0)), spawned[1])
        << "a returned copy is not preferred";
    pool().DeActivateAllObjectFromPool("Bullet");
    for (engine::GameObject* copy : spawned)
        EXPECT_FALSE(copy->activeSelf());
}

TEST_F(ScreensTest, ATagWithoutAPoolWarnsAndSpawnsNothing) {
    LoadScreens({.pools = nlohmann::json::array({Pool("Bullet", 1)})});
    Step();
    EXPECT_EQ(pool().SpawnFromPool("Arrow", {}, glm::quat(1, 0, 0, 0)), nullptr);
    // Compares the complete list and the exact text, so a changed wording or an extra warning
    // fails.
    EXPECT_EQ(WarningsAndErrors(), std::vector<std::string>{"Pool with tag Arrowdoes not exist"});
}

// The second "Bullet" pool asks for 5 copies, yet the dictionary still holds 2, so pools of one
// tag are neither merged nor replaced. A pool of size 0 yields null when asked to spawn.
TEST_F(ScreensTest, ADuplicateTagIsRefusedAndAnEmptyPoolSpawnsNothing) {
    LoadScreens({.pools = nlohmann::json::array({Pool("Bullet", 2), Pool("Bullet", 5), Pool("Empty", 0)})});
    Step();
    EXPECT_EQ(pool().poolDictionary.at("Bullet").size(), 2u) << "the first pool of the tag is kept";
    EXPECT_EQ(pool().SpawnFromPool("Empty", {}, glm::quat(1, 0, 0, 0)), nullptr);
    // Read after the spawn because the third warning comes from that call; the first two concern
    // the pool data itself.
    const auto warnings = WarningsAndErrors();
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("a second pool with tag \"Bullet\" is left out"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find("\"Empty\" has size 0"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("\"Empty\" has no objects to spawn"), std::string::npos) << warnings[2];
}

// With poolActive false, even a tag listed in the data gives null, so callers have to handle a
// null result here as they do for an unknown tag.
TEST_F(ScreensTest, ASwitchedOffPoolTurnsItsObjectOffAndKnowsNoTag) {
    LoadScreens({.pools = nlohmann::json::array({Pool("Bullet", 2)}), .poolActive = false});
    Step();
    EXPECT_FALSE(FindObject("Managers/ObjectManager")->activeSelf());
    EXPECT_EQ(pool().SpawnFromPool("Bullet", {}, glm::quat(1, 0, 0, 0)), nullptr);
}
