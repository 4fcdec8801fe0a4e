// The screens: only the chosen family is made, every state change leaves exactly one role panel
// visible, tap to start, the tutorial hint and the settings images.

#include <ostream>

#include "ScreensFixture.h"

#include "KelvoSDK/Scripts/Panels/Casual/CasualMainMenu.h"
#include "KelvoSDK/Scripts/Panels/GamePlayPanel.h"
#include "KelvoSDK/Scripts/Panels/MainMenuPanel.h"
#include "KelvoSDK/Scripts/Panels/Race/RaceGamePlay.h"
#include "KelvoSDK/Scripts/Panels/Race/RaceMainMenu.h"
#include "KelvoSDK/Scripts/Panels/Runner/RunnerPanel.h"

using Strings = std::vector<std::string>;
using nlohmann::json;

// Type 1 selects the Race family. The test checks that its main menu exists, that the default
// family's does not, and that no child of the canvas carries a RunnerPanel component.
TEST_F(ScreensTest, OnlyTheChosenFamilyIsCreatedAndItStartsOnTheMainMenu) {
    LoadScreens({.type = 1});
    EXPECT_EQ(ui().panelCount(), 6u);
    EXPECT_TRUE(ui().FindPanel<shell::RaceMainMenu>());
    EXPECT_FALSE(ui().FindPanel<shell::MainMenuPanel>());
    for (engine::Transform* panel : FindObject("Canvas")->transform().children())
        EXPECT_FALSE(panel->gameObject().GetComponent<shell::RunnerPanel>()) << panel->gameObject().name();
    // Read before the first frame: loading makes the panels but shows none, and the step below
    // brings up the main menu.
    EXPECT_EQ(VisiblePanels(), Strings{}) << "all start hidden";
    Step();
    EXPECT_EQ(VisiblePanels(), Strings{"RaceMainMenu(Clone)"});
}

// Each button leads to one state, whose panel alone is visible afterwards.
struct PanelAfter {
    const char* name;
    // Pressed in order with a frame after each, so a case can walk through several states before
    // the check.
    std::vector<const char*> buttons;
    // The panel expected after the last press; panels shown on the way are not checked.
    const char* visible;
};
void PrintTo(const PanelAfter& c, std::ostream* os) {
    *os << c.name;
}

class PanelFollowsStateTest : public ScreensTest, public ::testing::WithParamInterface<PanelAfter> {};

TEST_P(PanelFollowsStateTest, ExactlyOneRolePanelIsVisible) {
    LoadScreens({.type = 2});
    Step();
    for (const char* button : GetParam().buttons) {
        ASSERT_TRUE(buttons().CallInvokable(button));
        Step();
    }
    // Comparing the whole list catches a panel left visible from an earlier state as well as a
    // missing one.
    EXPECT_EQ(VisiblePanels(), Strings{GetParam().visible});
}

// Restart and NextLevel both rebuild a level but end on different screens: restart stays in
// gameplay, while next level goes back to the main menu.
INSTANTIATE_TEST_SUITE_P(
    Screens, PanelFollowsStateTest,
    ::testing::Values(
        PanelAfter{"Play", {"PlayButton"}, "CasualGamePlay(Clone)"},
        PanelAfter{"Pause", {"PlayButton", "PauseButton"}, "CasualPausePanel(Clone)"},
        PanelAfter{"Resume", {"PlayButton", "PauseButton", "ResumeButton"}, "CasualGamePlay(Clone)"},
        PanelAfter{"Retry", {"PlayButton", "RetryButton"}, "CasualRetryPanel(Clone)"},
        PanelAfter{"Home", {"PlayButton", "PauseButton", "HomeButton"}, "CasualMainMenu(Clone)"},
        PanelAfter{"Restart", {"PlayButton", "RestartLevelButton"}, "CasualGamePlay(Clone)"},
        PanelAfter{"NextLevel", {"PlayButton", "NextLevelButton"}, "CasualMainMenu(Clone)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, TheOutcomeShowsItsPanel) {
    LoadScreens();
    Step();
    buttons().PlayButton();
    levels().Fail();
    Step();
    EXPECT_EQ(VisiblePanels(), Strings{"LevelFailedPanel(Clone)"});
    // Starts a fresh build and leaves the failed state, so the success that follows is judged from
    // gameplay and the failure panel must have gone.
    buttons().RestartLevelButton();
    Step();
    levels().Success();
    Step();
    EXPECT_EQ(VisiblePanels(), Strings{"LevelCompletedPanel(Clone)"});
}

// No frame runs between these presses, so the log lines and the visible panel show that state
// changes take effect inside the button call itself.
TEST_F(ScreensTest, ResumeRunsTheGameplayEntryTwiceAndHomeInTheMenuReentersIt) {
    LoadScreens();
    Step();
    buttons().PlayButton();
    buttons().PauseButton();
    // Removes the line written by PlayButton, so the count of 2 belongs to the resume alone.
    console.Clear();
    buttons().ResumeButton();
    EXPECT_EQ(CountMessage("Gameplay panel is activated"), 2);
    EXPECT_EQ(VisiblePanels(), Strings{"GamePlayPanel(Clone)"});

    buttons().HomeButton();
    // The first HomeButton has already reached the menu. Clearing here isolates the second press,
    // which leaves and enters the same state: deactivated first, then activated.
    console.Clear();
    buttons().HomeButton();
    EXPECT_EQ(Only({"Main Menu panel is activated", "Main Menu panel is deactivated"}),
              (Strings{"Main Menu panel is deactivated", "Main Menu panel is activated"}));
}

TEST_F(ScreensTest, PauseWritesItsLineAfterShowingAndGameplayBefore) {
    LoadScreens();
    Step();
    console.Clear();
    buttons().PlayButton();
    buttons().PauseButton();
    EXPECT_EQ(Only({"Gameplay panel is activated", "Pause panel ise activated"}),
              (Strings{"Gameplay panel is activated", "Pause panel ise activated"}));
    EXPECT_EQ(VisiblePanels(), Strings{"PausePanel(Clone)"});
}

TEST_F(ScreensTest, ASecondTemplateOfOneClassIsRefusedAndAnEmptyEntrySkipped) {
    // Four entries give two panels: the null is skipped, and the last one repeats the class of the
    // first. The single warning is for the repeat, so the null entry passes silently.
    json list = {"Templates/Runner/MainMenuPanel", nullptr, "Templates/Runner/GamePlayPanel",
                 "Templates/Runner/MainMenuPanel"};
    LoadScreens({.runner = list});
    EXPECT_EQ(ui().panelCount(), 2u);
    // A third object would mean that the refused template had been copied after all, even if the
    // manager did not count it.
    EXPECT_EQ(engine::Count<shell::MainMenuPanel>(true), 2) << "the template and one copy, no second copy";
    ASSERT_EQ(WarningsAndErrors().size(), 1u);
    EXPECT_NE(WarningsAndErrors()[0].find("a second Assets.KelvoSDK.Scripts.MainMenuPanel template"),
              std::string::npos)
        << WarningsAndErrors()[0];
    Step();
    buttons().PlayButton();
    // A second copy following the state would write this line twice on leaving the menu.
    EXPECT_EQ(CountMessage("Main Menu panel is deactivated"), 1) << "one main menu follows the state";
}

TEST_F(ScreensTest, TapToStartOncePerPressAndNeverOnAButton) {
    LoadScreens();
    Step();
    int starts = 0;
    // Counts each raise of On_PlayButton, whether it comes from the button or from a tap
    // elsewhere, so a double start shows up as an extra count.
    struct Counter {
        int* count;
        void Hit() { ++*count; }
    } counter{&starts};
    shell::UIInputManager::On_PlayButton.Add(&counter, &Counter::Hit);

    // The tap lands on the button while the menu is open. A count of 2 would mean that the same
    // press had also been taken as a tap to start.
    Tap(kPlayButton);
    EXPECT_EQ(starts, 1) << "the button's own click, and no start through the tutorial panel";
    buttons().HomeButton();
    Step();

    Pointer(true, kEmptySpace);
    EXPECT_EQ(starts, 2) << "a press on empty space starts the game in the frame it went down";
    buttons().HomeButton();
    // The game is back in the menu with the pointer still down. Five more held frames leave the
    // count at 2, so a start needs a new press, not just a pointer that is down.
    for (int frame = 0; frame < 5; ++frame)
        Pointer(true, kEmptySpace);
    EXPECT_EQ(starts, 2) << "holding the finger down starts nothing more";
    Pointer(false, kEmptySpace);
}

// Input 4 shows TapToStart and keeps Swerve hidden. The relaunch with input 3 and no hints at all
// must name the Swerve panel once in the log.
TEST_F(ScreensTest, TheChosenHintIsShownAndAMissingOneIsNamed) {
    LoadScreens({.input = 4});
    EXPECT_TRUE(FindObject("Canvas/MainMenuPanel(Clone)/Tutorial/TapToStart")->activeSelf());
    EXPECT_FALSE(FindObject("Canvas/MainMenuPanel(Clone)/Tutorial/Swerve")->activeSelf());
    Relaunch({.input = 3, .hints = json::object()});
    EXPECT_EQ(CountMessage("Swerve Tutorial Panel is null"), 1);
}

TEST_F(ScreensTest, TheSettingsImagesShowTheStoredSwitchesAndFollowTheToggles) {
    LoadScreens();
    const std::string settings = "Canvas/MainMenuPanel(Clone)/Settings/";
    // Looks the images up on each call, since Relaunch builds new objects and kept pointers would
    // be stale. The names come back in the order of this list, which the expected values rely on.
    auto shown = [&] {
        Strings on;
        for (const char* image : {"SoundOn", "SoundOff", "MusicOn", "MusicOff"})
            if (FindObject(settings + image)->activeSelf()) on.push_back(image);
        return on;
    };
    EXPECT_EQ(shown(), (Strings{"SoundOn", "MusicOn"})) << "first launch: both on";
    buttons().SoundToggle();
    EXPECT_EQ(shown(), (Strings{"SoundOff", "MusicOn"}));
    // Sound returns to on and music goes off, so one switch is at its default and the other is not
    // when the relaunch reads them back.
    buttons().SoundToggle();
    buttons().MusicToggle();
    EXPECT_EQ(shown(), (Strings{"SoundOn", "MusicOff"}));
    Relaunch();
    EXPECT_EQ(shown(), (Strings{"SoundOn", "MusicOff"})) << "the next launch shows what was stored";
}

TEST_F(ScreensTest, MissingSettingsImagesLeaveThemAloneAndTheSwitchesStillWork) {
    const std::string path = "Templates/Runner/MainMenuPanel/Settings/";
    // Just one of the four images is set, so neither the sound pair nor the music pair is
    // complete.
    LoadScreens({.settingsImages = {{"MusicImageOn", path + "MusicOn"}}});
    // Toggled twice so that a warning raised on each use would show up as a second line in the
    // count below.
    buttons().SoundToggle();
    buttons().SoundToggle();
    buttons().MusicToggle();
    EXPECT_FALSE(audio().isMusicPlaying) << "the audio manager still switched the music";
    EXPECT_FALSE(FindObject("Canvas/MainMenuPanel(Clone)/Settings/MusicOn")->activeSelf()) << "left alone";
    ASSERT_EQ(WarningsAndErrors().size(), 1u) << "the missing sound images are reported once";
    EXPECT_NE(WarningsAndErrors()[0].find("AudioImageOn or AudioImageOff is not set"), std::string::npos);
}
