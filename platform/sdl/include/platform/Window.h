#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/PointerInput.h"
#include "engine/render/Texture2D.h"
#include "platform/Platform.h"

// Window: the game's one window — an SDL2 window with an OpenGL 3.3 core context (or OpenGL ES
// 3.0 where that is what the device has), the renderer that draws the running World into it, and
// the pointer input it feeds the World. Screenshots read back the last drawn frame. Without a
// display, `offscreen` opens it on SDL's offscreen video driver (EGL on Mesa): a real GL context
// and real pixels, no X server. Main thread only; one Window at a time.
//
//   platform::Window window;
//   std::string error;
//   if (!window.Open({}, error)) { engine::Console::LogError(error); return 1; }
//   window.AttachTo(world);                  // pointer input at step 4, drawing at step 9
//   while (!window.PumpEvents()) world.Frame();
//   window.Screenshot("shot.png", error);    // the frame drawn last
//
// The drawable size is the engine's screen size (Input::SetScreenSize), kept up to date on resize.
// A replayed input file replaces the pointer: call world.SetInputSource(&recording) after AttachTo.
// Install the engine's RenderSystem (Rendering.h) before AttachTo, so that render textures shown
// by screen Images are drawn before the window draws them.
namespace platform {

enum class GraphicsApi {
    Auto = 0,  // OpenGL 3.3 core, else OpenGL ES 3.0
    OpenGL33 = 1,
    OpenGLES3 = 2,
};

struct WindowOptions {
    std::string title = "Glyph Run";
    int width = 540;  // window size in screen points; portrait by default
    int height = 960;
    bool resizable = true;
    bool offscreen = false;  // SDL's offscreen driver: no display needed, nothing shown
    bool vsync = true;
    GraphicsApi api = GraphicsApi::Auto;
    // Samples per pixel: smooths mesh and line edges; 0 for none. kAutomaticSamples: 4 on a
    // graphics card, none on a software renderer, where 4 samples cost a quarter of the frame rate.
    int msaaSamples = kAutomaticSamples;
    static constexpr int kAutomaticSamples = -1;
};

class Window final : public Surface {
public:
    Window();
    ~Window() override;  // closes; an attached World's input source is unset if that World is current
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Lifetime
    // False with `error` saying which step failed (video driver, window, GL context, shaders).
    bool Open(const WindowOptions& options, std::string& error);
    void Close() override;
    bool isOpen() const override;

    // Events: handles everything pending; true once closing was asked for (the window's close
    // button, the system's quit, the phone's back key) and from then on.
    bool PumpEvents();
    engine::PointerInput& input() override;

    // Drawing
    // Makes this window the World's input source and draws it in frame step 9 of every frame.
    void AttachTo(engine::World& world) override;
    // Draws the World now (its cameras, then its screen UI) and shows the frame.
    void Render(engine::World& world) override;

    // Reading back the frame drawn last (nothing drawn yet: black), opaque.
    std::unique_ptr<engine::Texture2D> ReadPixels() const override;
    bool Screenshot(const std::filesystem::path& file, std::string& error) const override;  // a PNG

    // Facts
    glm::ivec2 drawableSize() const override;          // pixels
    std::string graphicsDescription() const override;  // API, renderer, video driver and samples, for the log

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
