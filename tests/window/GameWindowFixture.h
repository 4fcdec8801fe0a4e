#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/World.h>
#include <engine/render/Texture.h>
#include <engine/store/SettingsStore.h>
#include <platform/Window.h>

// A World set up as glyph-run sets up its own — engine and game classes, physics, rendering, the
// event system, an in-memory settings store — on a manual clock, drawn by a real GL window of the
// default 540 x 960. The window is on SDL's offscreen driver unless SDL_VIDEODRIVER names another
// (SDL_VIDEODRIVER=x11 xvfb-run -a ... shows the same tests in a real window). The console is
// captured, not printed.
class GameWindowTest : public ::testing::Test {
protected:
    GameWindowTest();
    ~GameWindowTest() override;
    void SetUp() override;

    // One frame of 1/60 s, the window's events handled first, as the app does.
    void Step();
    engine::World& world() { return *world_; }
    platform::Window& window() { return window_; }
    engine::ConsoleCapture& console() { return *console_; }
    // Every console warning and error so far, one a line ("" when there are none).
    std::string Complaints() const;

private:
    std::unique_ptr<engine::ConsoleCapture> console_;
    std::unique_ptr<engine::SettingsStore> settings_;
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::World> world_;
    platform::Window window_;
};

// Colour comparisons for reading screenshots: each channel within `tolerance`.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance);
std::string Describe(engine::Color32 c);
