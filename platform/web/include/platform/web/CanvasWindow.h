#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/PointerInput.h"
#include "engine/render/Texture2D.h"
#include "platform/Platform.h"

// CanvasWindow: the game's window in a browser — a WebGL 2 context on the page's canvas, the
// renderer that draws the running World into it, and the pointer input it feeds the World. The
// page's style makes the canvas fill the screen; its drawing buffer follows the canvas' CSS size
// times the device pixel ratio, so a phone draws at its full resolution. The first finger (or mouse
// button 0) is the pointer; the browser's own reaction to those touches (scrolling, zooming, the
// mouse events it would make up from them) is switched off on the canvas. Main thread only; one
// CanvasWindow at a time.
//
//   platform::web::CanvasWindow window;
//   if (!window.Open("#canvas", error)) { ...show error on the page... }
//   window.AttachTo(world);        // pointer input at step 4, drawing at step 9
//   each animation frame: window.FollowCanvasSize(); world.Frame();
//
// The drawing buffer's size is the engine's screen size (Input::SetScreenSize).
namespace platform::web {

class CanvasWindow final : public platform::Surface {
public:
    CanvasWindow();
    ~CanvasWindow() override;  // closes; an attached World's input source is unset if that World is current
    CanvasWindow(const CanvasWindow&) = delete;
    CanvasWindow& operator=(const CanvasWindow&) = delete;

    // Lifetime
    // `canvas` is a CSS selector ("#canvas"). False with `error` naming the failing step.
    bool Open(const std::string& canvas, std::string& error);
    void Close() override;
    bool isOpen() const override;

    // Makes the drawing buffer match the canvas' CSS size × device pixel ratio (a phone turned,
    // a browser window resized); call once a frame, before the World's frame.
    void FollowCanvasSize();
    engine::PointerInput& input() override;

    // Drawing
    // Makes this window the World's input source and draws it in frame step 9 of every frame.
    void AttachTo(engine::World& world) override;
    void Render(engine::World& world) override;  // draws the World now; the browser shows it after the frame

    // Reading back the frame drawn last (nothing drawn yet: black), opaque.
    std::unique_ptr<engine::Texture2D> ReadPixels() const override;
    bool Screenshot(const std::filesystem::path& file, std::string& error) const override;  // a PNG

    // Facts
    glm::ivec2 drawableSize() const override;          // pixels
    std::string graphicsDescription() const override;  // API version and renderer, for the log

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform::web
