/*
 * Builds the world and game on a clock that moves only when told, and opens the window later, in
 * SetUp, where a fatal assertion can stop the test. Step then drives everything by hand, so time
 * in a test does not depend on the machine's speed.
 */
#include "GameWindowFixture.h"

#include <cstdlib>

#include <engine/input/Input.h>

#include "GameStart.h"

GameWindowTest::GameWindowTest() : console_(std::make_unique<engine::ConsoleCapture>()) {
    engine::Console::SetTerminalEnabled(false);
    settings_ = engine::SettingsStore::InMemory();
    auto clock = std::make_unique<engine::ManualClock>();
    // The raw pointer is taken before the move, which leaves the local clock null; the world owns
    // it from then on.
    clock_ = clock.get();
    world_ = std::make_unique<engine::World>(std::move(clock));
    world_->SetSettings(settings_.get());
    StartGame(*world_);
    engine::Input::Reset();
}

GameWindowTest::~GameWindowTest() {
    window_.Close();
    // The world goes before settings_, which it was given only as a raw pointer.
    world_.reset();
    engine::Input::Reset();
    console_.reset();
    engine::Console::SetTerminalEnabled(true);
}

void GameWindowTest::SetUp() {
    platform::WindowOptions options;
    // Any value of the variable, even an empty one, turns offscreen off.
    options.offscreen = std::getenv("SDL_VIDEODRIVER") == nullptr;
    std::string error;
    ASSERT_TRUE(window_.Open(options, error)) << error;
    // Recordings and expected positions are in the default window's pixels.
    ASSERT_EQ(window_.drawableSize(), glm::ivec2(540, 960)) << window_.graphicsDescription();
    window_.AttachTo(*world_);
}

void GameWindowTest::Step() {
    window_.PumpEvents();
    clock_->Advance(1.0 / 60.0);
    world_->Frame();
}

std::string GameWindowTest::Complaints() const {
    std::string lines;
    for (const engine::ConsoleLine& line : console_->lines())
        if (line.level == engine::LogLevel::Warning || line.level == engine::LogLevel::Error)
            lines += line.text + "\n";
    return lines;
}

// The limit is inclusive and alpha is ignored: with tolerance 24, 200 matches 224 but not 225.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}
