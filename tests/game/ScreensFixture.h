#pragma once

#include <string>
#include <vector>

#include <engine/audio/AudioClip.h>
#include <engine/input/Input.h>

#include "ShellFixture.h"

// The shell with all its managers: player preferences, the UI manager with small panels of the three
// families under a canvas of 540 x 960 pixels, the audio manager with its two mixers and a few
// sounds, the level manager and the object pool, woken by the game manager in its order.
//
// Every main menu holds a Play button (on the "Main Menu" layer) over a background that is not, a
// settings panel with its four images and a tutorial panel whose start list presses Play.
struct ScreensOptions {
    int type = 0;   // UI_TYPE
    int input = 4;  // UI_INPUTTYPE: TapToStart
    nlohmann::json runner = nullptr, race = nullptr,
                   casual = nullptr;  // template lists; null: the six panels
    nlohmann::json sounds = nlohmann::json::array();
    nlohmann::json pools = nlohmann::json::array();
    bool poolActive = true;
    nlohmann::json settingsImages = nullptr;  // null: all four set
    nlohmann::json hints = nullptr;           // null: every hint set
};

constexpr glm::vec2 kPlayButton{270.0f, 300.0f};  // the centre of every main menu's Play
constexpr glm::vec2 kEmptySpace{270.0f, 800.0f};  // on the background only

class ScreensTest : public ShellTest {
protected:
    ScreensTest() {
        engine::Input::Reset();
        WriteAudioAssets();
    }

    void LoadScreens(const ScreensOptions& options = {});
    void Relaunch(const ScreensOptions& options = {}) {
        ShellTest::Relaunch();
        LoadScreens(options);
    }

    // The role panel objects that are visible now, by name.
    std::vector<std::string> VisiblePanels() const;
    engine::GameObject* FindObject(const std::string& path) const;
    // A press and a release at a point in one frame, as a quick tap on the screen.
    void Tap(glm::vec2 point);
    void Pointer(bool down, glm::vec2 point);  // one frame with the pointer down (or up) there

    shell::LumoAudioManager& audio() { return *engine::Find<shell::LumoAudioManager>(true); }
    shell::LumoUIManager& ui() { return *engine::Find<shell::LumoUIManager>(true); }
    ObjectManager& pool() { return *engine::Find<ObjectManager>(true); }

    static nlohmann::json Sound(const std::string& name, const std::string& clip, bool playOnAwake = false,
                                const std::string& group = "mixers/Effects.mixer#Master");

private:
    void WriteAudioAssets() const;
};
