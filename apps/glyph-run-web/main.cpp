// glyph-run in a browser page: the same World, scenes and game as the desktop executable, drawn on
// the page's canvas and fed by its touches. index.html passes the page's address options as
// arguments: `--scene NAME` (default Game) and `--step-clock`, under which no frame runs by itself
// and the page's tests step the game frame by frame at 1/60 s (glyph_step).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <engine/audio/AudioSystem.h>
#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/World.h>
#include <engine/data/Paths.h>
#include <engine/input/InputSource.h>
#include <engine/store/SettingsStore.h>
#include <platform/Platform.h>
#include <platform/gl/GL.h>
#include <platform/web/CanvasWindow.h>
#include <platform/web/WebSoundOutput.h>

#include "GameStart.h"
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"

namespace {

constexpr double kStepSeconds = 1.0 / 60.0;

EM_JS(void, SavePlayerFolder, (), {
    if (Module.saveSettings) Module.saveSettings();
});

EM_JS(void, ShowErrorOnPage, (const char* text), {
    if (Module.showError) Module.showError(UTF8ToString(text));
});

// Errors reach the page as well as the browser's console: a data file that fails to load would
// otherwise leave the player a blank canvas.
class PageErrorSink final : public engine::ConsoleSink {
public:
    void Write(const engine::ConsoleLine& line) override {
        if (line.level == engine::LogLevel::Error) ShowErrorOnPage(line.text.c_str());
    }
};

void PressButton(const std::string& name) {
    auto* input = engine::Find<Assets::KelvoSDK::Scripts::UIInputManager>();
    if (!input) {
        engine::Console::LogWarning("replay: no UIInputManager in the scene; button " + name + " ignored");
        return;
    }
    input->CallInvokable(name);
}

// The canvas' pointer, plus the buttons a recorded input file presses by name: they are pressed
// when the frame samples its input (frame step 4), as the desktop replay presses them.
class PageInput final : public engine::InputSource {
public:
    explicit PageInput(engine::PointerInput& pointer) : pointer_(pointer) {}
    void Press(std::string name) { buttons_.push_back(std::move(name)); }
    void Sample(std::uint64_t frame) override {
        pointer_.Sample(frame);
        std::vector<std::string> buttons;
        buttons.swap(buttons_);
        for (const std::string& name : buttons)
            PressButton(name);
    }

private:
    engine::PointerInput& pointer_;
    std::vector<std::string> buttons_;
};

struct Page {
    std::unique_ptr<engine::SettingsStore> settings;
    engine::ManualClock* stepClock = nullptr;  // only under --step-clock
    platform::web::WebSoundOutput sound;       // made before the World, which plays through it
    std::unique_ptr<engine::World> world;
    platform::web::CanvasWindow window;
    PageInput input{window.input()};
};

Page* page = nullptr;

// SQLite's file change counter (4 bytes at offset 24 of the database header), which every commit
// in rollback-journal mode (the page's SQLite has no WAL) moves on; 0 before the file exists.
std::uint32_t ChangeCounterOf(const std::string& file) {
    std::uint32_t counter = 0;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        unsigned char bytes[4] = {};
        if (std::fseek(f, 24, SEEK_SET) == 0 && std::fread(bytes, 1, 4, f) == 4)
            counter = (std::uint32_t{bytes[0]} << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
        std::fclose(f);
    }
    return counter;
}

// A frame that changed the settings saves the player's folder to IndexedDB right away, so what the
// player just set survives a reload or a closed tab without waiting for the periodic save.
void SaveWhenSettingsChanged() {
    static std::uint32_t last = 0;
    const std::uint32_t now = ChangeCounterOf(page->settings->path());
    if (now == last) return;
    last = now;
    SavePlayerFolder();
}

void RunFrame() {
    page->window.FollowCanvasSize();
    page->world->Frame();
    SaveWhenSettingsChanged();
}

struct Arguments {
    std::string scene = "Game";
    bool stepClock = false;
};

Arguments Parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--step-clock")
            arguments.stepClock = true;
        else if (word == "--scene" && i + 1 < argc)
            arguments.scene = argv[++i];
        else
            engine::Console::LogWarning("glyph-run: unknown page option " + std::string(word) + " ignored");
    }
    return arguments;
}

void StartWorld(Page& p, const Arguments& arguments) {
    engine::Paths::SetDataFolder(platform::PlayerFolder());
    p.settings = engine::SettingsStore::Open((platform::PlayerFolder() / "settings.db").string());
    std::unique_ptr<engine::Clock> clock;
    if (arguments.stepClock) {
        auto manual = std::make_unique<engine::ManualClock>();
        p.stepClock = manual.get();
        clock = std::move(manual);
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    p.world = std::make_unique<engine::World>(std::move(clock));
    p.world->SetSettings(p.settings.get());
    // The page takes no --seed: it starts from the generator's fixed default, as it always has.
    StartGame(*p.world);
    p.world->GetSystem<engine::AudioSystem>()->SetOutput(&p.sound);
}

}  // namespace

// The page's tests call these through Module.ccall.
extern "C" {

// Runs `frames` frames of 1/60 s each under the step clock; does nothing without it.
EMSCRIPTEN_KEEPALIVE int glyph_sound_voices() {
    return platform::web::WebSoundOutput::SoundingVoices();
}

EMSCRIPTEN_KEEPALIVE void glyph_step(int frames) {
    if (!page || !page->stepClock) return;
    for (int i = 0; i < frames; ++i) {
        page->stepClock->Advance(kStepSeconds);
        RunFrame();
    }
}

// A recorded input file's `button NAME` line: pressed in the next frame.
EMSCRIPTEN_KEEPALIVE void glyph_press_button(const char* name) {
    if (page) page->input.Press(name);
}

// Writes the frame drawn last as a PNG into the page's memory file system; 1 on success.
EMSCRIPTEN_KEEPALIVE int glyph_screenshot(const char* path) {
    std::string error;
    if (page && page->window.Screenshot(path, error)) return 1;
    engine::Console::LogError("glyph-run: " + error);
    return 0;
}

// Milliseconds a frame takes on average over `frames` frames under the step clock, each finished
// on the GPU before the next starts: reading a pixel back waits for the drawing (WebGL's glFinish
// does not), where the browser would otherwise queue the frames.
EMSCRIPTEN_KEEPALIVE double glyph_time_frames(int frames) {
    if (!page || !page->stepClock || frames <= 0) return -1;
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        page->stepClock->Advance(kStepSeconds);
        RunFrame();
        std::uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    return (emscripten_get_now() - start) / frames;
}

}  // extern "C"

int main(int argc, char** argv) {
    engine::Console::AddSink(std::make_shared<PageErrorSink>());
    const Arguments arguments = Parse(argc, argv);
    page = new Page;  // lives as long as the page
    StartWorld(*page, arguments);
    std::string error;
    if (!page->window.Open("#canvas", error)) {
        engine::Console::LogError("glyph-run: " + error);
        return 1;
    }
    engine::Console::Log("glyph-run: " + page->window.graphicsDescription());
    page->window.AttachTo(*page->world);
    page->world->SetInputSource(&page->input);
    page->world->RunStartHooks();
    if (!page->world->LoadScene("scenes/" + arguments.scene + ".scene.json")) return 1;
    if (arguments.stepClock) return 0;  // the runtime stays: the page's tests step it
    emscripten_set_main_loop(RunFrame, 0, EM_TRUE);
    return 0;
}
