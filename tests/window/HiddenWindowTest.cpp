// The desktop window out of sight: minimised, hidden or left for another window, a level in play
// pauses and the sound holds; back in sight, the pause panel is on the screen. The window's
// events are SDL's own, queued as the system would queue them.

#include <ostream>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include <engine/core/Time.h>
#include <engine/ui/Text.h>
#include <platform/SoundOutput.h>

#include "GameWindowFixture.h"
#include "KelvoSDK/Scripts/Managers/GameManager.h"
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"
#include "KelvoSDK/Scripts/States/GamePlayState.h"
#include "KelvoSDK/Scripts/States/MainMenuState.h"
#include "KelvoSDK/Scripts/States/PauseState.h"
#include "game/ShellFixture.h"

namespace {

struct AwayCase {
    const char* name;
    SDL_WindowEventID away;
    SDL_WindowEventID back;
};

void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.name;
}

class HiddenWindowTest : public GameWindowTest, public ::testing::WithParamInterface<AwayCase> {
protected:
    HiddenWindowTest() { ResetShellStatics(); }
    ~HiddenWindowTest() override { ResetShellStatics(); }

    void LoadGame() {
        const engine::LoadResult loaded = world().LoadScene("scenes/Game.scene.json");
        ASSERT_TRUE(loaded) << loaded.error;
        // As glyph-run wires its window to the game.
        window().OnHiddenChanged([this](bool hidden) {
            changes.push_back(hidden);
            sound.Suspend(hidden);
            if (auto* game = engine::Find<shell::GameManager>(); game && hidden) game->On_AppHidden();
        });
        Step();
    }

    // A window event for our window, handled at the next Step as the system's own would be.
    void Queue(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    shell::State* Current() { return engine::Find<shell::GameManager>()->stateMachine().currentState(); }

    // The text is on a visible panel and some pixel of its rectangle has its colour.
    bool Shows(const std::string& text) {
        const std::unique_ptr<engine::Texture2D> shot = window().ReadPixels();
        const std::vector<engine::Color32> pixels = shot->GetPixels32();
        for (engine::Text* t : engine::FindAll<engine::Text>()) {
            if (t->text != text || !t->gameObject().activeInHierarchy()) continue;
            const engine::Rect r = t->ScreenRect();
            for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
                for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x)
                    if (x >= 0 && y >= 0 && x < shot->width() && y < shot->height() &&
                        Near(pixels[static_cast<std::size_t>(y * shot->width() + x)],
                             engine::ToColor32(t->color), 40))
                        return true;
        }
        return false;
    }

    std::vector<bool> changes;
    platform::SoundOutput sound;  // no device under the tests' dummy driver: it still keeps the state
};

TEST_P(HiddenWindowTest, ALevelInPlayPausesOutOfSightAndShowsThePausePanelOnReturn) {
    const AwayCase& c = GetParam();
    LoadGame();
    engine::Find<shell::UIInputManager>()->PlayButton();
    for (int i = 0; i < 10; ++i)
        Step();
    ASSERT_EQ(Current(), shell::GamePlayState::Instance);
    ASSERT_FALSE(Shows("PAUSED"));

    Queue(c.away);
    Queue(c.away);  // told once, however many times the system says it
    Step();
    EXPECT_EQ(Current(), shell::PauseState::Instance);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(sound.isSuspended());
    const float stoppedAt = engine::Time::time();
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(engine::Time::time(), stoppedAt) << "the level ran on while out of sight";

    Queue(c.back);
    Step();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(sound.isSuspended());
    EXPECT_EQ(Current(), shell::PauseState::Instance) << "only the player's resume ends the pause";
    EXPECT_TRUE(Shows("PAUSED"));
    EXPECT_TRUE(Shows("RESUME"));
    EXPECT_EQ(Complaints(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Away, HiddenWindowTest,
    ::testing::Values(AwayCase{"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                      AwayCase{"Minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                      AwayCase{"Hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_GAINED}),
    [](const auto& info) { return std::string(info.param.name); });

// The main menu is no level in play: out of sight and back, the menu is still there.
TEST_F(GameWindowTest, TheMainMenuStaysWhenTheWindowLosesTheFocus) {
    ResetShellStatics();
    const engine::LoadResult loaded = world().LoadScene("scenes/Game.scene.json");
    ASSERT_TRUE(loaded) << loaded.error;
    int hides = 0;
    window().OnHiddenChanged([&hides](bool hidden) {
        hides += hidden;
        if (auto* game = engine::Find<shell::GameManager>(); game && hidden) game->On_AppHidden();
    });
    Step();
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    Step();
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(engine::Find<shell::GameManager>()->stateMachine().currentState(),
              shell::MainMenuState::Instance);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ResetShellStatics();
}

}  // namespace
