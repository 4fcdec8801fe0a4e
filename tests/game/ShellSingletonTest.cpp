// LumoSingletonManager<T>: finding, creating and losing the one component of a shell manager.

#include <string>
#include <vector>

#include "ShellFixture.h"

using shell::LumoDebugManager;
using shell::LumoLevelManager;
using Strings = std::vector<std::string>;

namespace {

// A debug manager with its SingletonManager category on, and event managers on the named objects.
std::string SingletonSceneText(const Strings& eventManagerObjects) {
    nlohmann::json objects = nlohmann::json::array();
    // The library reads a brace list of name and value pairs as an object, so the extra pair of
    // braces around the component is what makes "components" an array of one. Dropping it would
    // change the shape of the scene.
    objects.push_back(
        {{"name", "DebugManager"},
         {"components", {{{"class", "LumoDebugManager"}, {"fields", {{"SingletonManager", true}}}}}}});
    // Objects keep the order of the names, which the test with two managers relies on when it
    // expects "First".
    for (const std::string& name : eventManagerObjects)
        objects.push_back({{"name", name}, {"components", {{{"class", "LumoEventManager"}}}}});
    return nlohmann::json{{"name", "Singletons"}, {"objects", objects}}.dump();
}

}  // namespace

class ShellSingletonTest : public ShellTest {
protected:
    // The assertion returns from this helper only, not from the test that called it. Clearing the
    // console at the end leaves each test with just the messages of its own accesses.
    void Load(const Strings& eventManagerObjects) {
        const auto loaded =
            world().LoadSceneFromText(SingletonSceneText(eventManagerObjects), "Singletons.json");
        ASSERT_TRUE(loaded) << loaded.error;
        console.Clear();
    }
};

TEST_F(ShellSingletonTest, PlacedOnceIsFoundReportedOnceAndRemembered) {
    Load({"EventManager"});
    // Looked up in the scene before the first Instance call, so the expected pointer does not
    // depend on what is being tested.
    LumoEventManager* placed = engine::Find<LumoEventManager>();

    EXPECT_EQ(LumoEventManager::Instance(), placed);
    // The debug manager is found first, on the way to writing the event manager's line.
    EXPECT_EQ(Messages(), (Strings{"[Singleton] Using instance already created: DebugManager",
                                   "[Singleton] Using instance already created: EventManager"}));
    console.Clear();
    EXPECT_EQ(LumoEventManager::Instance(), placed);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(ShellSingletonTest, MissingIsCreatedUnderItsFullNameAndKeptAcrossScenes) {
    Load({});
    LumoLevelManager* created = LumoLevelManager::Instance();

    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name(), "(singleton) Assets.KelvoSDK.Scripts.LumoLevelManager");
    // Only the last message is compared, as the debug manager's own line can come before it.
    EXPECT_EQ(
        Messages().back(),
        "[Singleton] An instance of Assets.KelvoSDK.Scripts.LumoLevelManager is needed in the scene, so "
        "'(singleton) Assets.KelvoSDK.Scripts.LumoLevelManager' was created with KeepAcrossScenes.");

    // The second scene holds no level manager either, so getting the same pointer with a count of
    // one shows that the object survived the load and was not made anew.
    Load({});
    EXPECT_EQ(LumoLevelManager::Instance(), created);
    EXPECT_EQ(engine::Count<LumoLevelManager>(), 1);
    EXPECT_EQ(&created->gameObject().scene(), &world().persistentScene());
}

TEST_F(ShellSingletonTest, TwoInTheSceneWarnOnceAndTheFirstIsUsed) {
    Load({"First", "Second"});

    LumoEventManager* found = LumoEventManager::Instance();

    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().name(), "First");
    EXPECT_EQ(
        Messages().back(),
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
        "the scene might fix it.");
    // The warning belongs to the search, so a second access has to return the remembered manager
    // without a word.
    console.Clear();
    EXPECT_EQ(LumoEventManager::Instance(), found);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(ShellSingletonTest, AfterItsDestructionEveryAccessWarnsAndReturnsNull) {
    Load({"EventManager"});
    // The manager is accessed once before it is destroyed, so the accesses below meet a singleton
    // that was already in use.
    ASSERT_NE(LumoEventManager::Instance(), nullptr);
    engine::Destroy(engine::Find<LumoEventManager>()->gameObject());
    console.Clear();

    EXPECT_EQ(LumoEventManager::Instance(), nullptr);
    EXPECT_EQ(LumoEventManager::Instance(), nullptr);

    const std::string warning =
        "[Singleton] Instance 'LumoEventManager' already destroyed on application quit. Won't create again - "
        "returning null.";
    // One warning for each of the two accesses, unlike the debug manager, which warns only once.
    EXPECT_EQ(Messages(), (Strings{warning, warning}));
    EXPECT_EQ(engine::Count<LumoEventManager>(), 0);
}

TEST_F(ShellSingletonTest, ADestroyedDebugManagerReturnsNullAndWarnsOnceOnThePlainConsole) {
    Load({"EventManager"});
    // Destroyed before this test has called Instance on it, so a manager that was never handed out
    // here still counts as destroyed rather than missing, and none is created in its place.
    engine::Destroy(engine::Find<LumoDebugManager>()->gameObject());
    console.Clear();

    EXPECT_EQ(LumoDebugManager::Instance(), nullptr);
    EXPECT_EQ(LumoDebugManager::Instance(), nullptr);
    // The other singletons go on; their messages have nowhere to go.
    EXPECT_EQ(LumoEventManager::Instance(), engine::Find<LumoEventManager>());

    // Three accesses leave a single line: the second one to the debug manager is silent, and so is
    // the event manager's, which would otherwise report the instance it found.
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(
        console.lines()[0].text,
        "[Singleton] Instance 'Assets.KelvoSDK.Scripts.LumoDebugManager' already destroyed on application "
        "quit. Won't create again - returning null.");
    EXPECT_EQ(engine::Count<LumoDebugManager>(), 0);
}
