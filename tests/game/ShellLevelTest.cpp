// The level manager: the stored level, level changes, outcomes and the data mends.

#include <sqlite3.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <engine/store/SettingsStore.h>

#include "ShellFixture.h"

using Strings = std::vector<std::string>;

// The key is asserted absent first, so the 1 read back after loading must have been written by the
// launch and cannot be left over from earlier state.
TEST_F(ShellTest, FirstLaunchStoresAndBuildsLevelOne) {
    ASSERT_FALSE(settings().HasKey("level"));
    LoadShell();
    EXPECT_EQ(settings().GetInt("level"), 1);
    EXPECT_EQ(LevelObjects(), Strings{"Level_01(Clone)"});
    EXPECT_EQ(publisher->events, Strings{"started 1"});
    EXPECT_EQ(console.CountOf("VANTA Level start :1"), 1);
    EXPECT_EQ(levels().currentLevel->levelId, 1);
    EXPECT_TRUE(WarningsAndErrors().empty());
}

// Saving 3 before LoadShell matters because the stored level is read during start. The level's
// object, its id and its place in the active hierarchy are checked without running a frame.
TEST_F(ShellTest, StoredLevelIsBuiltAtStartAndTheLevelObjectIsActive) {
    settings().SetInt("level", 3);
    LoadShell();
    EXPECT_EQ(LevelObjects(), Strings{"Level_03(Clone)"});
    ASSERT_TRUE(levels().currentLevelObject);
    EXPECT_TRUE(levels().currentLevelObject->activeInHierarchy());
    EXPECT_NE(levels().currentLevelObject->transform().Find("Track"), nullptr);
    EXPECT_EQ(levels().currentLevel->levelId, 3);
}

struct LevelChangeCase {
    // The level saved before the shell loads.
    int stored;
    const char* button;
    // The level expected in the manager, the settings, the scene and the last event after one
    // press.
    int built;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the sentence in failure
// output instead of the struct's raw bytes.
void PrintTo(const LevelChangeCase& c, std::ostream* os) {
    *os << c.button << " at level " << c.stored << " builds level " << c.built;
}

// "NextLevelButton" at level 3: "NextLevelAt3".
std::string LevelChangeName(const ::testing::TestParamInfo<LevelChangeCase>& info) {
    std::string button = info.param.button;
    // The stored level keeps the two NextLevelButton cases and the two PreLevelButton cases apart,
    // as names within a suite must be unique.
    return button.substr(0, button.rfind("Button")) + "At" + std::to_string(info.param.stored);
}

class ShellLevelChangeTest : public ShellTest, public ::testing::WithParamInterface<LevelChangeCase> {};

// Each case presses one button once, then compares four places that must agree on the level: the
// manager's current level, the settings, the scene's objects and the publisher.
TEST_P(ShellLevelChangeTest, BuildsStoresAndReportsTheChosenLevel) {
    const LevelChangeCase c = GetParam();
    settings().SetInt("level", c.stored);
    LoadShell();
    Step();
    // Loading has already reported a start. Without this, the restart case at level 2 could pass
    // on the launch's own "started 2".
    publisher->events.clear();

    ASSERT_TRUE(buttons().CallInvokable(c.button));

    const std::string built = std::to_string(c.built);
    EXPECT_EQ(levels().currentLevel->levelId, c.built);
    EXPECT_EQ(settings().GetInt("level"), c.built);
    // Passing a single expected name also proves that the previous level's object is gone from the
    // list by now. The literal zero suits one-digit levels.
    EXPECT_EQ(LevelObjects(), Strings{"Level_0" + built + "(Clone)"});
    // Stops the test before back() would be called on an empty list.
    ASSERT_FALSE(publisher->events.empty());
    EXPECT_EQ(publisher->events.back(), "started " + built);
}

// With five levels, next at 5 wraps to 1 and previous at 1 wraps to 5. Restart keeps the level at
// 2, and reset goes from 4 straight to 1.
INSTANTIATE_TEST_SUITE_P(
    NextPreviousRestartReset, ShellLevelChangeTest,
    ::testing::Values(LevelChangeCase{3, "NextLevelButton", 4}, LevelChangeCase{5, "NextLevelButton", 1},
                      LevelChangeCase{3, "PreLevelButton", 2}, LevelChangeCase{1, "PreLevelButton", 5},
                      LevelChangeCase{2, "RestartLevelButton", 2}, LevelChangeCase{4, "ResetLevelButton", 1}),
    LevelChangeName);

// Changes the level from inside a component's Update and samples the old object in the same call,
// then checks again once the frame is over. Calling SetNextLevel from the test body would not show
// what gameplay code sees in mid-frame.
TEST_F(ShellTest, TheOldLevelObjectStaysUntilTheEndOfTheFrame) {
    LoadShell();
    Step();
    // A Ref can be tested after its object is destroyed, when it turns false. A raw pointer would
    // dangle and could not show the difference.
    engine::Ref<engine::GameObject> old = levels().currentLevelObject;
    // Inside a frame, as a gameplay component would call it.
    struct Changer : engine::Script<Changer> {
        void Update() override {
            engine::Find<shell::LumoLevelManager>()->SetNextLevel();
            // Read immediately after the change, while the frame is still running, so it records
            // whether the old level outlives the call.
            stillThere = static_cast<bool>(old);
            // Switches the component off after one run, so a further frame would not advance the
            // level again.
            SetEnabled(false);
        }
        engine::Ref<engine::GameObject> old;
        bool stillThere = false;
    };
    engine::GameObject& host = engine::GameObject::Create("Changer");
    Changer& changer = host.AddComponent<Changer>();
    // Must be set before Step runs Update. An empty Ref would leave stillThere false whatever the
    // level manager did.
    changer.old = old;
    Step();
    EXPECT_TRUE(changer.stillThere);
    EXPECT_FALSE(old);
}

// Each outcome is called twice and reported once, and a success does not block a later failure on
// the same build. The repeat guard therefore has to be kept separately for the two outcomes, and a
// rebuild has to reset it.
TEST_F(ShellTest, SuccessAndFailureAreAnnouncedOncePerBuildAndIndependently) {
    LoadShell();
    Step();
    buttons().PlayButton();
    publisher->events.clear();
    console.Clear();

    levels().Success();
    levels().Success();
    levels().Fail();
    levels().Fail();

    EXPECT_EQ(publisher->events, (Strings{"completed 1", "failed 1"}));
    // For both outcomes the line of the entered state comes before the publisher's line. The
    // expected list fixes that order, which differs from the order of the names passed in.
    EXPECT_EQ(Only({"VANTA Level completed :1", "VANTA Level failed :1", "LevelSuccessState Entered",
                    "Level Failed state Entered"}),
              (Strings{"LevelSuccessState Entered", "VANTA Level completed :1", "Level Failed state Entered",
                       "VANTA Level failed :1"}));

    // A new build of the level may be completed again.
    levels().RestartLevel();
    // Drops the events of the restart, so the list compared next holds just what Success adds.
    publisher->events.clear();
    levels().Success();
    EXPECT_EQ(publisher->events, Strings{"completed 1"});
}

// ---------------------------------------------------------------------------------------------
// Data that does not fit: a clear message, and the game goes on

class ShellStoredLevelOutOfRangeTest : public ShellTest, public ::testing::WithParamInterface<int> {};

// An out-of-range level is replaced, not clamped: 99 leads to level 1, not to level 5. The
// replacement is also saved, so the bad value does not survive this launch.
TEST_P(ShellStoredLevelOutOfRangeTest, StartsLevelOneWithAWarningNamingValueAndCount) {
    settings().SetInt("level", GetParam());
    LoadShell();

    EXPECT_EQ(LevelObjects(), Strings{"Level_01(Clone)"});
    EXPECT_EQ(settings().GetInt("level"), 1);
    const Strings warnings = WarningsAndErrors();
    // Asserted because the lines below read warnings[0]. It also holds the launch to a single
    // message for the whole problem.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Managers/LevelManager"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("is " + std::to_string(GetParam())), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("5 levels"), std::string::npos) << warnings[0];
}

// 6 is the first value past the five levels, 99 is far beyond them, and -2 covers the lower side.
INSTANTIATE_TEST_SUITE_P(AboveAndBelow, ShellStoredLevelOutOfRangeTest, ::testing::Values(6, 99, -2));

// With no levels, one error is reported at load, and the calls that follow must neither build an
// object, publish an event nor store a level.
TEST_F(ShellTest, AnEmptyLevelListIsReportedAndTheGameRunsWithoutALevel) {
    ShellOptions options;
    options.levelCount = 0;
    LoadShell(options);
    const Strings errors = WarningsAndErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Managers/LevelManager > LumoLevelManager.levels: the level list is empty"),
              std::string::npos)
        << errors[0];

    Step();
    buttons().PlayButton();
    buttons().NextLevelButton();  // not subscribed: nothing happens
    buttons().HomeButton();       // the game manager asks for a restart: skipped with a warning
    levels().Success();
    Steps(3);
    EXPECT_TRUE(LevelObjects().empty());
    EXPECT_TRUE(publisher->events.empty());
    // The key stays absent, so no made-up level is saved that a later launch with a filled list
    // would start from.
    EXPECT_FALSE(settings().HasKey("level"));
}

TEST_F(ShellTest, LevelIdsThatDoNotMatchTheirPositionsAreRenumberedWithOneWarning) {
    ShellOptions options;
    // Position i should hold id i + 1. Positions 0 and 3 fit; position 1 holds 3 instead of 2,
    // position 2 holds 2 instead of 3, and position 4 holds 9 instead of 5. The one warning names
    // these three.
    options.levelIds = {1, 3, 2, 4, 9};
    settings().SetInt("level", 2);
    LoadShell(options);

    const Strings warnings = WarningsAndErrors();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("[1] has levelId 3, [2] has levelId 2"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("[4] has levelId 9"), std::string::npos) << warnings[0];
    // Stored level 2 means the second entry, although that entry was given id 3 and the third was
    // given id 2.
    EXPECT_EQ(LevelObjects(), Strings{"Level_02(Clone)"});

    Step();
    // Three presses go 2, 3, 4, 5, and the fourth wraps to 1. Stepping by the ids as given would
    // have left this sequence.
    buttons().NextLevelButton();
    buttons().NextLevelButton();
    buttons().NextLevelButton();
    EXPECT_EQ(LevelObjects(), Strings{"Level_05(Clone)"});
    buttons().NextLevelButton();
    EXPECT_EQ(LevelObjects(), Strings{"Level_01(Clone)"});
    // The count is unchanged after four level changes, so the renumbering is not reported again.
    EXPECT_EQ(WarningsAndErrors().size(), 1u);
}

struct UnreadableLevel {
    const char* name;
    const char* row;   // (key, type, value) as SQL: 1 int, 2 float, 3 string
    const char* what;  // how the warning names the stored value
};

void PrintTo(const UnreadableLevel& level, std::ostream* out) {
    *out << level.name;
}

class ShellUnreadableStoredLevelTest : public ShellTest,
                                       public ::testing::WithParamInterface<UnreadableLevel> {
protected:
    // A settings file holding the row, as another program or an older build could leave it.
    std::unique_ptr<engine::SettingsStore> StoreHolding(const char* row) {
        const std::string file = (dataFolder() / "settings.db").string();
        // Opening the store first creates the file and the settings table that the INSERT below
        // needs. The result is not kept, so this store is released before SQLite opens the same
        // file.
        engine::SettingsStore::Open(file);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Writing the row as SQL gets round the store's typed setters, which is how a type or size
        // unfit for a level can reach the file. The row is pasted in unescaped, so it must be a
        // literal like those in the cases below.
        const std::string sql = std::string("INSERT INTO settings(key, type, value) VALUES ") + row;
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // function that returns one.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        // Closed before the file is opened again, so the returned store reads the finished row
        // without a second connection open.
        sqlite3_close(db);
        return engine::SettingsStore::Open(file);
    }
};

TEST_P(ShellUnreadableStoredLevelTest, StartsLevelOneSayingTheStoredValueIsReplaced) {
    const auto store = StoreHolding(GetParam().row);
    world().SetSettings(store.get());
    LoadShell();

    EXPECT_EQ(LevelObjects(), Strings{"Level_01(Clone)"});
    EXPECT_EQ(store->GetInt("level"), 1);
    const Strings warnings = WarningsAndErrors();
    ASSERT_FALSE(warnings.empty());
    // The level manager's message is looked for in the last line, because other warnings about the
    // same value may come before it.
    const std::string& last = warnings.back();
    EXPECT_NE(last.find("Managers/LevelManager"), std::string::npos) << last;
    EXPECT_NE(last.find(std::string("holds ") + GetParam().what), std::string::npos) << last;
    EXPECT_NE(last.find("starting at level 1, which replaces it"), std::string::npos) << last;
    for (const std::string& line : warnings)
        EXPECT_EQ(line.find("kept"), std::string::npos) << "the value is not kept: " << line;
    // The store is a local that dies with this test body, so the world is pointed back at the
    // fixture's settings first.
    world().SetSettings(&settings());
}

// The float 3.0 and the text '3' would both give level 3 if they were converted; expecting level 1
// shows that they are not. The third value is 2 to the power 40, well past the 32-bit range.
INSTANTIATE_TEST_SUITE_P(FloatTextAndHuge, ShellUnreadableStoredLevelTest,
                         ::testing::Values(UnreadableLevel{"Float", "('level', 2, 3.0)", "a float"},
                                           UnreadableLevel{"Text", "('level', 3, '3')", "a text"},
                                           UnreadableLevel{"BeyondThirtyTwoBits",
                                                           "('level', 1, 1099511627776)",
                                                           "a whole number beyond 32 bits"}),
                         [](const auto& info) { return std::string(info.param.name); });
