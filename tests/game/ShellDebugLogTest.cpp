// LumoDebugManager: categories, prefixes and switches.

#include <ostream>
#include <string>

#include <engine/core/GameObject.h>

#include "ShellFixture.h"

using shell::DebugType;
using shell::LumoDebugManager;

struct CategoryCase {
    const char* name;
    DebugType type;
    // A pointer to member lets one test body flip whichever switch belongs to the category at
    // hand.
    bool LumoDebugManager::*toggle;
    // The whole text before the message, compared exactly, down to the line break and the trailing
    // space.
    const char* prefix;
};

const std::vector<CategoryCase> kAll = {
    {"UI", DebugType::UI, &LumoDebugManager::UIDebug,
     "<b>Kelvo SDK:</b>\n <color=#008080ff>UI Log: </color> "},
    {"Input", DebugType::Input, &LumoDebugManager::InputDebug,
     "<b>Kelvo SDK:</b>\n <color=#ff00ffff>Input Log: </color> "},
    {"State", DebugType::State, &LumoDebugManager::StateDebug,
     "<b>Kelvo SDK:</b>\n <color=#800000ff>Game State Log: </color> "},
    {"GameManager", DebugType::GameManager, &LumoDebugManager::GameManager,
     "<b>Kelvo SDK:</b>\n <color=#00ff00ff>Game Manager Log: </color> "},
    {"SingletonManager", DebugType::SingletonManager, &LumoDebugManager::SingletonManager,
     "<b>Kelvo SDK:</b>\n <color=#00ffffff>Singleton Manager Log: </color> "},
    {"AudioManager", DebugType::AudioManager, &LumoDebugManager::AudioManager,
     "<b>Kelvo SDK:</b>\n <color=#808000ff>AudioManager Manager Log: </color> "},
};

void PrintTo(const CategoryCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellDebugLogTest : public ShellTest, public ::testing::WithParamInterface<CategoryCase> {
protected:
    // All six switches are set explicitly, so the tests do not lean on the component's defaults.
    // DeactivateDebugs is left alone.
    LumoDebugManager& MakeDebugManager(bool allOn) {
        LumoDebugManager& debug = engine::GameObject::Create("DebugManager").AddComponent<LumoDebugManager>();
        for (const CategoryCase& c : kAll)
            debug.*c.toggle = allOn;
        return debug;
    }
};

TEST_P(ShellDebugLogTest, OnlyItsOwnSwitchWritesItsPrefixedInformationLine) {
    const CategoryCase c = GetParam();
    LumoDebugManager& debug = MakeDebugManager(false);
    debug.*c.toggle = true;

    debug.PrintDebug("hello", c.type);

    // A count of exactly one also shows that the line is not written a second time without its
    // prefix.
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(console.lines()[0].text, std::string(c.prefix) + "hello");
}

TEST_P(ShellDebugLogTest, ItsSwitchOffSilencesItWhateverTheOthersSay) {
    const CategoryCase c = GetParam();
    // The reverse of the test above: five switches on and its own off, so a category that listened
    // to another's switch would write here.
    LumoDebugManager& debug = MakeDebugManager(true);
    debug.*c.toggle = false;

    debug.PrintDebug("hello", c.type);

    EXPECT_TRUE(console.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(SixCategories, ShellDebugLogTest, ::testing::ValuesIn(kAll),
                         [](const auto& info) { return std::string(info.param.name); });

// TEST_F works on this parameterized fixture as long as the body does not call GetParam, which has
// no value here. The loop covers the categories instead.
TEST_F(ShellDebugLogTest, TheMasterSwitchSilencesEveryCategory) {
    LumoDebugManager& debug = MakeDebugManager(true);
    debug.DeactivateDebugs = true;
    for (const CategoryCase& c : kAll)
        debug.PrintDebug("hello", c.type);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(ShellDebugLogTest, AValueOutsideTheCategoriesWritesNothing) {
    LumoDebugManager& debug = MakeDebugManager(true);
    // With all switches on, silence can only come from the value: 6 lies just past the six
    // categories and -1 just before them.
    debug.PrintDebug("hello", static_cast<DebugType>(6));
    debug.PrintDebug("hello", static_cast<DebugType>(-1));
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(ShellTest, StateLinesAreNotWrittenWhileTheStateCategoryIsOff) {
    ShellOptions options;
    // The options become the debug manager's fields in the scene, so this one key turns the
    // category off before anything wakes.
    options.debug["StateDebug"] = false;
    LoadShell(options);
    Steps(3);
    buttons().PlayButton();
    Steps(3);
    for (const std::string& text : console.texts())
        EXPECT_EQ(text.find("Game State Log"), std::string::npos);
    // Shows that the run did write lines, so the loop above did not pass on an empty console.
    EXPECT_EQ(CountMessage("Game is starting"), 1);
}
