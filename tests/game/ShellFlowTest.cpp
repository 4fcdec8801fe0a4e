// The game manager, its states and the buttons, played through the real shell scene objects.

#include <ostream>
#include <string>
#include <vector>

#include <engine/core/Time.h>

#include "KelvoSDK/Scripts/States/GamePlayState.h"
#include "KelvoSDK/Scripts/States/LevelFailedState.h"
#include "KelvoSDK/Scripts/States/LevelSuccessState.h"
#include "KelvoSDK/Scripts/States/MainMenuState.h"
#include "KelvoSDK/Scripts/States/PauseState.h"
#include "KelvoSDK/Scripts/States/RetryState.h"
#include "ShellFixture.h"

using shell::GamePlayState;
using shell::LevelFailedState;
using shell::LevelSuccessState;
using shell::MainMenuState;
using shell::PauseState;
using shell::RetryState;
using Strings = std::vector<std::string>;

TEST_F(ShellTest, FirstFrameEntersTheMainMenuAndNothingStepsBeforeIt) {
    LoadShell();
    // Loading wakes the objects but runs no frame, so there is no state until the Step below.
    EXPECT_EQ(game().stateMachine().currentState(), nullptr);
    EXPECT_EQ(CountMessage("MainMenuState entered"), 0);
    Step();
    EXPECT_EQ(game().stateMachine().currentState(), MainMenuState::Instance);
    EXPECT_EQ(Only({"Starting", "Current state is settings up", "MainMenuState entered"}),
              (Strings{"Starting", "Current state is settings up", "MainMenuState entered"}));
}

TEST_F(ShellTest, ResumeRunsTheGameplayEntryTwice) {
    LoadShell();
    Step();
    Probe entered;
    GamePlayState::Instance->Gameplay_OnEntered.Add(&entered, &Probe::Hit);
    buttons().PlayButton();
    buttons().PauseButton();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    console.Clear();
    // Play has already entered gameplay once. Counting from zero here leaves only the entries that
    // Resume causes.
    entered.calls = 0;

    buttons().ResumeButton();

    EXPECT_EQ(entered.calls, 2);
    EXPECT_EQ(CountMessage("Gameplay state Entered"), 2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(game().stateMachine().currentState(), GamePlayState::Instance);
    // Once in the Input category and once as a plain line.
    EXPECT_EQ(CountMessage("Resume button clicked"), 2);
    // CountOf compares the line as written, so the prefixed copy does not match. CountMessage
    // takes the prefix off first and sees both.
    EXPECT_EQ(console.CountOf("Resume button clicked"), 1);
}

TEST_F(ShellTest, HomeInTheMainMenuRebuildsTheLevelThenExitsAndReentersTheMenu) {
    LoadShell();
    Step();
    // Drops what loading and the first frame produced, so the lists below hold the effects of the
    // Home button alone.
    console.Clear();
    publisher->events.clear();

    buttons().HomeButton();

    EXPECT_EQ(Only({"VANTA Level start :1", "MainMenuState exited", "MainMenuState entered"}),
              (Strings{"VANTA Level start :1", "MainMenuState exited", "MainMenuState entered"}));
    EXPECT_EQ(publisher->events, Strings{"started 1"});
    // A single object shows that the rebuild replaced the old level instead of adding a second
    // one.
    EXPECT_EQ(LevelObjects(), Strings{"Level_01(Clone)"});
}

TEST_F(ShellTest, StartedLevelFlagWaitsForGameplayAndIsConsumedOnce) {
    LoadShell();
    Step();
    buttons().NextLevelButton();   // announced in the main menu
    buttons().ResetLevelButton();  // announced again before gameplay: no third entry
    console.Clear();

    // Play enters gameplay at once, count 1. The next frame finds the flag and enters again, count
    // 2, and three more frames add nothing. Two announcements therefore cost one extra entry: it
    // is a flag, not a counter.
    buttons().PlayButton();
    EXPECT_EQ(CountMessage("Gameplay state Entered"), 1);
    Step();
    EXPECT_EQ(CountMessage("Gameplay state Entered"), 2);
    Steps(3);
    EXPECT_EQ(CountMessage("Gameplay state Entered"), 2);
}

TEST_F(ShellTest, RestartDuringGameplayRebuildsFirstThenReentersAndOnceMoreOnTheNextFrame) {
    LoadShell();
    Step();
    buttons().PlayButton();
    Step();
    console.Clear();

    buttons().RestartLevelButton();

    // The level is built while the old gameplay state is still current; only then is the state
    // left and entered again.
    EXPECT_EQ(Only({"VANTA Level start :1", "Gameplay state Exited", "Gameplay state Entered"}),
              (Strings{"VANTA Level start :1", "Gameplay state Exited", "Gameplay state Entered"}));
    // The restart has announced a started level, so this frame brings the second entry. The Step
    // after it shows that there is no third.
    Step();
    EXPECT_EQ(CountMessage("Gameplay state Entered"), 2);
    Step();
    EXPECT_EQ(CountMessage("Gameplay state Entered"), 2);
}

TEST_F(ShellTest, PreviousLevelBuildsThePreviousLevelAndRebuildsItOnce) {
    LoadShell();
    Step();
    console.Clear();
    publisher->events.clear();

    // From level 1 the previous level wraps round to the last of the five.
    buttons().PreLevelButton();

    // One start for the build and one for the rebuild, yet a single level object remains, and the
    // stored level is already 5.
    EXPECT_EQ(publisher->events, (Strings{"started 5", "started 5"}));
    EXPECT_EQ(console.CountOf("VANTA Level start :5"), 2);
    EXPECT_EQ(settings().GetInt("level"), 5);
    EXPECT_EQ(LevelObjects(), Strings{"Level_05(Clone)"});
    EXPECT_EQ(game().stateMachine().currentState(), MainMenuState::Instance);
}

// ---------------------------------------------------------------------------------------------
// Time scale

class ShellClockStopTest : public ShellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShellClockStopTest, StopsTheClockAfterItsEntryHandlersRan) {
    LoadShell();
    Step();
    // Both states get a probe because the parameter picks the button only at run time; the one
    // that belongs to it is chosen further down.
    Probe pauseEntry, retryEntry;
    PauseState::Instance->PauseState_OnEntered.Add(&pauseEntry, &Probe::Hit);
    RetryState::Instance->Retry_OnEntered.Add(&retryEntry, &Probe::Hit);
    buttons().PlayButton();
    Step();

    ASSERT_TRUE(buttons().CallInvokable(GetParam()));

    // The parameter is a C string. Comparing it directly with the literal would compare addresses,
    // so it is wrapped in std::string first.
    const Probe& entry = std::string(GetParam()) == "PauseButton" ? pauseEntry : retryEntry;
    EXPECT_EQ(entry.calls, 1);
    // The handler still saw a running clock, so the state stops time after its handlers and not
    // before. A stop moved ahead of them would give 0 here.
    EXPECT_EQ(entry.timeScaleSeen, 1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float stoppedAt = engine::Time::time();
    // The manual clock goes on by five frames while game time stands still, which shows that the
    // zero scale really takes effect.
    Steps(5);
    EXPECT_EQ(engine::Time::time(), stoppedAt);
}

INSTANTIATE_TEST_SUITE_P(PauseAndRetry, ShellClockStopTest, ::testing::Values("PauseButton", "RetryButton"),
                         [](const auto& info) { return std::string(info.param); });

struct OutcomeCase {
    const char* before;  // the button that sets the state the outcome comes from
    bool success;
    float timeScale;  // what the outcome state keeps
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << (c.success ? "success" : "fail") << " after " << c.before << " keeps timeScale " << c.timeScale;
}

// "PauseButton" then a success: "PauseThenSuccess".
std::string OutcomeName(const ::testing::TestParamInfo<OutcomeCase>& info) {
    std::string before = info.param.before;
    // For a name without "Button" rfind gives npos, and substr then keeps the whole name.
    return before.substr(0, before.rfind("Button")) + (info.param.success ? "ThenSuccess" : "ThenFail");
}

class ShellOutcomeClockTest : public ShellTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ShellOutcomeClockTest, LevelOutcomeStatesKeepTheTimeScale) {
    const OutcomeCase c = GetParam();
    LoadShell();
    Step();
    buttons().PlayButton();
    // For the PlayButton cases this is a second press, which leaves the level in play at time
    // scale 1.
    ASSERT_TRUE(buttons().CallInvokable(c.before));

    if (c.success)
        levels().Success();
    else
        levels().Fail();

    if (c.success)
        EXPECT_EQ(game().stateMachine().currentState(), LevelSuccessState::Instance);
    else
        EXPECT_EQ(game().stateMachine().currentState(), LevelFailedState::Instance);
    // The outcome states set no time scale of their own: what the button before left, 1 after Play
    // and 0 after Pause or Retry, is still there.
    EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
}

// The expected scale follows the button and not the outcome, so these four cases cover both
// outcomes from a running clock and one from each way of stopping it.
INSTANTIATE_TEST_SUITE_P(FromGameplayPauseRetry, ShellOutcomeClockTest,
                         ::testing::Values(OutcomeCase{"PlayButton", true, 1.0f},
                                           OutcomeCase{"PlayButton", false, 1.0f},
                                           OutcomeCase{"PauseButton", true, 0.0f},
                                           OutcomeCase{"RetryButton", false, 0.0f}),
                         OutcomeName);

// Hiding the app pauses a level in play and nothing else: the menu, the outcome panels and a pause
// already shown stay as they are (a pause would hide the level-failed panel, re-entering the pause
// would replay its entry).
struct HiddenCase {
    const char* name;
    // An empty list leaves the game in the main menu that the first frame entered.
    std::vector<const char*> buttons;  // pressed after the first frame, before the app is hidden
    bool fail;                         // the level fails after the buttons
    const char* stateAfter;
};

void PrintTo(const HiddenCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellHiddenTest : public ShellTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(ShellHiddenTest, HidingTheAppPausesOnlyALevelInPlay) {
    const HiddenCase& c = GetParam();
    LoadShell();
    Step();
    for (const char* button : c.buttons)
        ASSERT_TRUE(buttons().CallInvokable(button));
    if (c.fail) levels().Fail();
    // A frame runs before the state and time scale are noted, so work left over from the buttons
    // is not mistaken for an effect of hiding the app.
    Step();
    shell::State* const before = game().stateMachine().currentState();
    const float timeScaleBefore = engine::Time::timeScale();
    console.Clear();

    game().On_AppHidden();

    shell::State* const after = game().stateMachine().currentState();
    const std::string want = c.stateAfter;
    // AlreadyPaused also ends in "pause" but does not start from gameplay, so it takes the other
    // branch, where nothing may change.
    const bool pauses = want == "pause" && before == GamePlayState::Instance;
    if (pauses) {
        EXPECT_EQ(after, PauseState::Instance);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // The console was cleared just before, so a count of one means that hiding the app
        // announced and entered the pause exactly once.
        EXPECT_EQ(CountMessage("Game is paused"), 1);
        EXPECT_EQ(CountMessage("PauseState entered"), 1);
        const float stoppedAt = engine::Time::time();
        Steps(3);
        EXPECT_EQ(engine::Time::time(), stoppedAt);
    } else {
        EXPECT_EQ(after, before);
        EXPECT_EQ(engine::Time::timeScale(), timeScaleBefore);
        // Setting the same state again would leave the pointer equal and still replay its entry;
        // this message gives that away.
        EXPECT_EQ(CountMessage("Current state is settings up"), 0) << "the state was set again";
    }
    // The state classes are different types, so the casts to the shared base give the conditional
    // one result type. A text other than the first three means the retry state.
    const shell::State* const wanted = want == "menu"    ? static_cast<shell::State*>(MainMenuState::Instance)
                                       : want == "pause" ? static_cast<shell::State*>(PauseState::Instance)
                                       : want == "failed"
                                           ? static_cast<shell::State*>(LevelFailedState::Instance)
                                           : static_cast<shell::State*>(RetryState::Instance);
    // The branch above may only compare with the state before. This also catches buttons that led
    // to the wrong screen in the first place.
    EXPECT_EQ(after, wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShellHiddenTest,
    ::testing::Values(
        HiddenCase{"MainMenu", {}, false, "menu"}, HiddenCase{"Gameplay", {"PlayButton"}, false, "pause"},
        HiddenCase{"GameplayAfterResume", {"PlayButton", "PauseButton", "ResumeButton"}, false, "pause"},
        HiddenCase{"AlreadyPaused", {"PlayButton", "PauseButton"}, false, "pause"},
        HiddenCase{"Retry", {"PlayButton", "RetryButton"}, false, "retry"},
        HiddenCase{"LevelFailed", {"PlayButton"}, true, "failed"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Buttons

TEST_F(ShellTest, EveryButtonIsCallableByNameAndWritesItsText) {
    LoadShell();
    Step();
    const std::vector<std::pair<const char*, const char*>> buttonsAndTexts = {
        {"PlayButton", "Play button clicked"},
        {"PauseButton", "Pause button clicked"},
        {"ResumeButton", "Resume button clicked"},
        {"HomeButton", "Home button clicked"},
        {"RetryButton", "Retry button clicked"},
        {"NextLevelButton", "Next Level button clicked"},
        {"PreLevelButton", "Pre Level button clicked"},
        {"ResetLevelButton", "Reset Levels button clicked"},
        {"RestartLevelButton", "Restart Level button clicked"},
        {"MusicToggle", "Music Toggle button clicked"},
        {"SoundToggle", "Sound toggle button clicked"},
    };
    // The buttons are pressed one after another in the same game, so each has to work in whatever
    // state the previous ones left.
    for (const auto& [name, text] : buttonsAndTexts) {
        console.Clear();
        EXPECT_TRUE(buttons().CallInvokable(name)) << name;
        ASSERT_FALSE(console.lines().empty()) << name;
        // Only the first line is compared: the click is written before the reactions to it, and
        // those may add lines of their own.
        EXPECT_EQ(console.lines().front().text,
                  std::string("<b>Kelvo SDK:</b>\n <color=#ff00ffff>Input Log: </color> ") + text);
    }
}

TEST_F(ShellTest, ReactionsRunAfterTheLevelManagerForTheSameButton) {
    LoadShell();
    Step();
    console.Clear();

    buttons().NextLevelButton();

    // The list keeps the order of writing, so level 2 was already built when the game manager's
    // side answered the same click.
    EXPECT_EQ(Only({"VANTA Level start :2", "Game is starting", "MainMenuState entered"}),
              (Strings{"VANTA Level start :2", "Game is starting", "MainMenuState entered"}));
}

TEST_F(ShellTest, AGameManagerWithoutManagerReferencesStillRunsTheStates) {
    // No manager fields and no level or debug manager in the scene, so the game manager's
    // references have nothing to point at. LoadShell cannot be used here because its scene fills
    // them in.
    const nlohmann::json scene = {
        {"objects",
         {{{"name", "GameManager"}, {"components", {{{"class", "GameManager"}}}}},
          {{"name", "UIInputManager"}, {"components", {{{"class", "UIInputManager"}}}}}}}};
    ASSERT_TRUE(world().LoadSceneFromText(scene.dump(), "Bare.scene.json"));
    Step();
    EXPECT_EQ(game().stateMachine().currentState(), MainMenuState::Instance);
    buttons().PlayButton();
    Step();
    EXPECT_EQ(game().stateMachine().currentState(), GamePlayState::Instance);
    buttons().PauseButton();
    EXPECT_EQ(game().stateMachine().currentState(), PauseState::Instance);
    // The state changes went through, but with no level manager no level was built.
    EXPECT_TRUE(LevelObjects().empty());
}
