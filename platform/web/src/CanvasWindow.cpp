/*
 * Runs the game's surface in a browser: a WebGL 2 context on a canvas, the buffers and renderer
 * that draw the World, and the touch or mouse that acts as the pointer. Open creates the context
 * first, because sizing and GL objects depend on it, and connects the pointer handlers last. Those
 * handlers get the State as a raw pointer, so Close removes them before anything else is torn
 * down. FollowCanvasSize keeps the pixel ratio and drawable size that both drawing and pointer
 * conversion use.
 */
#include "platform/web/CanvasWindow.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <emscripten/html5.h>
#include "platform/gl/GL.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "platform/gl/FrameTarget.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/SurfaceDrawing.h"

namespace platform::web {
namespace {

// Phones' WebGL often refuses 4 samples on large buffers; 2 smooth the edges well enough at a
// phone's pixel density and keep the fill rate a phone can hold. A browser drawing on the
// processor (no usable graphics card) gets none, as the desktop window does.
constexpr int kMsaaSamples = 2;

}  // namespace

struct CanvasWindow::State {
    std::string canvas;
    int samples = kMsaaSamples;
    // Positive for a live context. Zero means none and a negative value is Emscripten's error
    // code, hence the tests against zero in both directions.
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<FrameTarget> target;
    std::unique_ptr<Renderer> renderer;
    engine::PointerInput input;
    std::optional<long> finger;  // the touch that drives the pointer
    // True only after a press on the canvas. Both release handlers check and clear it, so a stroke
    // ends once, whichever of them sees the release.
    bool mouseDown = false;
    glm::vec2 lastMouse{0.0f};  // where the mouse was last seen over the canvas
    double pixelRatio = 1.0;
    glm::ivec2 drawable{0};
    engine::World* attached = nullptr;
    std::shared_ptr<Surface*> self;  // the frame system drawing it holds it weakly

    bool CreateContext(std::string& error);
    void ListenForPointer();
    void StopListening();
    glm::vec2 FromCss(long x, long y) const;

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data);
    static EM_BOOL OnMouseUpAnywhere(int type, const EmscriptenMouseEvent* e, void* data);
};

EM_BOOL CanvasWindow::State::OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& s = *static_cast<State*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that are down but had no part in this event.
        if (!t.isChanged) continue;
        const glm::vec2 at = s.FromCss(t.targetX, t.targetY);
        // A second finger fits none of the branches: the pointer is taken and its identifier
        // differs, so it is ignored until the first one lifts.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !s.finger) {
            s.finger = t.identifier;
            s.input.Press(at);
        } else if (s.finger == t.identifier && type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            s.input.Move(at);
        } else if (s.finger == t.identifier) {  // touchend or touchcancel
            s.finger.reset();
            s.input.Release(at);
        }
    }
    return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
}

EM_BOOL CanvasWindow::State::OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& s = *static_cast<State*>(data);
    const glm::vec2 at = s.FromCss(e->targetX, e->targetY);
    // Stored for every mouse event, before the button is looked at, so that a release outside the
    // canvas has a recent position to end at.
    s.lastMouse = at;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        s.input.Move(at);
        // Moves and other buttons keep the browser's default action; a true result would cancel
        // it.
        return EM_FALSE;
    }
    if (e->button != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        s.mouseDown = true;
        s.input.Press(at);
    } else if (s.mouseDown) {
        s.mouseDown = false;
        s.input.Release(at);
    }
    return EM_TRUE;
}

// A release outside the canvas still ends the stroke, where the mouse left the canvas.
EM_BOOL CanvasWindow::State::OnMouseUpAnywhere(int, const EmscriptenMouseEvent* e, void* data) {
    auto& s = *static_cast<State*>(data);
    // A release over the canvas was already handled by OnMouse, which cleared mouseDown, so it
    // stops here.
    if (e->button != 0 || !s.mouseDown) return EM_FALSE;
    s.mouseDown = false;
    s.input.Release(s.lastMouse);
    return EM_FALSE;
}

CanvasWindow::CanvasWindow() : state_(std::make_unique<State>()) {}

CanvasWindow::~CanvasWindow() {
    // The attached World may be gone, so its address is compared with the current one before it is
    // used. A live World must not keep input that dies with this State.
    if (state_->attached && engine::World::HasCurrent() && &engine::World::Current() == state_->attached)
        state_->attached->SetInputSource(nullptr);
    Close();
}

bool CanvasWindow::isOpen() const {
    return state_->context > 0;
}

engine::PointerInput& CanvasWindow::input() {
    return state_->input;
}

bool CanvasWindow::State::CreateContext(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    // Fills every attribute with its default, so it has to come before the assignments below.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The frame is drawn into our own buffers (FrameTarget); the canvas' needs colour only.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    // Smoothing is done in FrameTarget's multisampled buffers, so the canvas needs none of its
    // own.
    attributes.antialias = EM_FALSE;
    // Keeps the last frame readable between animation frames (screenshots, the step clock).
    attributes.preserveDrawingBuffer = EM_TRUE;
    context = emscripten_webgl_create_context(canvas.c_str(), &attributes);
    if (context <= 0) {
        error = "this browser gives no WebGL 2 context on " + canvas;
        return false;
    }
    // The GL objects that Open creates next belong to whichever context is current.
    emscripten_webgl_make_context_current(context);
    return true;
}

// The handlers keep this pointer until StopListening. State lives on the heap and does not move,
// so the pointer stays valid for that long.
void CanvasWindow::State::ListenForPointer() {
    const char* c = canvas.c_str();
    emscripten_set_touchstart_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(c, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(c, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(c, this, EM_TRUE, OnMouse);
    // Registered for the bubbling phase, so it runs after the canvas' own mouseup handler. Running
    // first, it would end each stroke at the last seen position instead of the real one.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouseUpAnywhere);
}

// Must mirror ListenForPointer: a null callback removes the handler for that event on that target.
// One left behind would be called with a State that may no longer exist.
void CanvasWindow::State::StopListening() {
    const char* c = canvas.c_str();
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

bool CanvasWindow::Open(const std::string& canvas, std::string& error) {
    if (isOpen()) return error = "the window is already open", false;
    State& s = *state_;
    s.canvas = canvas;
    if (!s.CreateContext(error)) return false;
    s.target = std::make_unique<FrameTarget>();
    s.renderer = std::make_unique<Renderer>();
    // Needs the context, and comes before the buffers because it sets the size they are created
    // with.
    FollowCanvasSize();
    std::string glError;
    // Asks the current context, so it cannot move above CreateContext.
    s.samples = gl::IsSoftwareRenderer() ? 0 : kMsaaSamples;
    if (!s.target->Resize(s.drawable, s.samples) && !s.target->Resize(s.drawable, 0))
        glError = "cannot create the frame buffers";
    if (glError.empty() && !s.renderer->Create(glError)) glError = "cannot build the shaders: " + glError;
    if (!glError.empty()) {
        // Composed before Close, after which the description would only say that there is no
        // context.
        error = glError + " (" + graphicsDescription() + ")";
        Close();
        return false;
    }
    // Connected only once everything else has succeeded, so no event arrives during a failed Open.
    s.ListenForPointer();
    s.self = std::make_shared<Surface*>(this);
    return true;
}

// Handlers go first, then GL objects, then the context. A second call finds the context at 0 and
// only resets plain fields.
void CanvasWindow::Close() {
    State& s = *state_;
    s.self.reset();
    if (s.context > 0) {
        s.StopListening();
        emscripten_webgl_make_context_current(s.context);
        s.renderer.reset();  // GL objects go while their context is current
        s.target.reset();
        emscripten_webgl_destroy_context(s.context);
    }
    s.context = 0;
    // Without this, a finger or button held while closing would still count as down after the next
    // Open.
    s.finger.reset();
    s.mouseDown = false;
}

void CanvasWindow::FollowCanvasSize() {
    State& s = *state_;
    if (s.context <= 0) return;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(s.canvas.c_str(), &cssWidth, &cssHeight);
    // The lower bound keeps the ratio above zero, as both the buffer size and the pointer
    // positions are scaled by it.
    s.pixelRatio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    // A canvas of 390x844 CSS pixels at ratio 3 gives 1170x2532. One that is not laid out, with
    // size 0, still gets a 1x1 buffer.
    const glm::ivec2 size(std::max(1, static_cast<int>(std::lround(cssWidth * s.pixelRatio))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * s.pixelRatio))));
    // Setting a canvas' size clears its drawing buffer even when the size is unchanged, so the
    // usual frame stops here.
    if (size == s.drawable) return;
    s.drawable = size;
    emscripten_set_canvas_element_size(s.canvas.c_str(), size.x, size.y);
    engine::Input::SetScreenSize(size);
}

glm::ivec2 CanvasWindow::drawableSize() const {
    return state_->drawable;
}

// CSS pixels, y down, to engine screen pixels, y up, at the pixel's centre.
glm::vec2 CanvasWindow::State::FromCss(long x, long y) const {
    const float ratio = static_cast<float>(pixelRatio);
    // At ratio 2 and a height of 1200, CSS pixel (0, 0) becomes (0.5, 1198.5). Adding 0.5 before
    // scaling aims at the middle of the CSS pixel.
    return {(x + 0.5f) * ratio - 0.5f, drawable.y - (y + 0.5f) * ratio - 0.5f};
}

// Call after Open, which creates self; without a context nothing is attached. Opening again makes
// a new self, so the World has to be attached again.
void CanvasWindow::AttachTo(engine::World& world) {
    if (!isOpen()) return;
    state_->attached = &world;
    AttachSurface(world, state_->input, state_->self);
}

void CanvasWindow::Render(engine::World& world) {
    State& s = *state_;
    // Only the current World is drawn; another one is ignored without an error.
    if (!isOpen() || &world != &engine::World::Current()) return;
    emscripten_webgl_make_context_current(s.context);
    DrawFrame(*s.target, *s.renderer, s.drawable, s.samples);
}

std::unique_ptr<engine::Texture2D> CanvasWindow::ReadPixels() const {
    if (!isOpen()) return nullptr;
    emscripten_webgl_make_context_current(state_->context);
    // Read from the frame's own buffers, not from the canvas.
    return state_->target->ReadImage();
}

bool CanvasWindow::Screenshot(const std::filesystem::path& file, std::string& error) const {
    const std::unique_ptr<engine::Texture2D> image = ReadPixels();
    // The comma operator stores the message and makes the returned value false.
    if (!image) return error = "no screenshot: the canvas has no context", false;
    return image->SavePNG(file, error);
}

std::string CanvasWindow::graphicsDescription() const {
    if (!isOpen()) return "no WebGL context";
    return gl::Description();
}

}  // namespace platform::web
