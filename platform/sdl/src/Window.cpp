/*
 * Runs the desktop window: SDL video, a GL context, the frame's own buffers and renderer, and the
 * mouse or finger that acts as the pointer. Open builds these in order and, on failure, hands what
 * exists to Close, which takes them down in reverse dependency order. PumpEvents feeds SDL's
 * events to the shared State, which turns them into pointer input, screen size, hidden changes and
 * a quit flag. Render draws the current World into the buffers and swaps the window when a frame
 * was drawn.
 */
#include "platform/Window.h"

#include <algorithm>
#include <optional>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include <SDL2/SDL.h>
#include "platform/gl/GL.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "platform/gl/FrameTarget.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/SurfaceDrawing.h"

namespace platform {
namespace {

// Auto tries desktop OpenGL first and falls back to OpenGL ES; a named API gets no fallback.
std::vector<GraphicsApi> ApisToTry(GraphicsApi wanted) {
    if (wanted == GraphicsApi::Auto) return {GraphicsApi::OpenGL33, GraphicsApi::OpenGLES3};
    return {wanted};
}

// Must run before the window is created, because SDL chooses the window's pixel format from these
// attributes.
void SetContextAttributes(GraphicsApi api) {
    const bool es = api == GraphicsApi::OpenGLES3;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn into our own buffers (FrameTarget); the window's need colour only.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// Sanitizer builds only: Mesa's GL driver keeps a few allocations in its own globals until the
// process ends, but SDL unloads it when video stops, so the leak checker would find them unowned in
// a nameless module. The driver (what is loaded from a "dri" folder once a context exists) stays
// loaded instead (RTLD_NODELETE on what is already there): its memory is still its own at exit.
void KeepGraphicsDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero tells dl_iterate_phdr to go on to the next module; any other value would end
            // the walk.
            return 0;
        },
        nullptr);
#endif
}

const char* ApiName(GraphicsApi api) {
    return api == GraphicsApi::OpenGLES3 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

}  // namespace

struct Window::State {
    // A copy of what Open was given, except that an automatic sample count is replaced by the
    // number chosen.
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Kept apart from window and context so that Close gives SDL video back even when creating
    // either of them failed.
    bool videoStarted = false;
    std::unique_ptr<FrameTarget> target;
    std::unique_ptr<Renderer> renderer;
    engine::PointerInput input;
    std::optional<SDL_FingerID> finger;  // the touch that drives the pointer
    bool quit = false;
    bool hidden = false;
    std::function<void(bool)> onHiddenChanged;
    // Not owned. The destructor compares the address with the current World before using it, as
    // the attached one may be gone by then.
    engine::World* attached = nullptr;
    std::shared_ptr<Surface*> self;  // the frame system drawing it holds it weakly

    bool CreateWindowAndContext(std::string& error);
    void HandleEvent(const SDL_Event& event);
    glm::vec2 FromWindowPoint(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;
    glm::ivec2 Drawable() const;
    void SetHidden(bool now);
};

Window::Window() : state_(std::make_unique<State>()) {}

Window::~Window() {
    // The World would otherwise keep an input source that dies with this window's State.
    if (state_->attached && engine::World::HasCurrent() && &engine::World::Current() == state_->attached)
        state_->attached->SetInputSource(nullptr);
    Close();
}

bool Window::isOpen() const {
    return state_->context != nullptr;
}
engine::PointerInput& Window::input() {
    return state_->input;
}

// Each API gets a fresh window, since a window keeps the format it was created with. A missing
// context moves on to the next API, while a failed window ends the search. On failure window is
// null again.
bool Window::State::CreateWindowAndContext(std::string& error) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    for (GraphicsApi api : ApisToTry(options.api)) {
        SetContextAttributes(api);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
        if (!window) {
            error = std::string("cannot create the window: ") + SDL_GetError();
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (context) return true;
        // Failures are joined, so with Auto the text can read "no OpenGL 3.3 core context: ...; no
        // OpenGL ES 3.0 context: ...".
        error +=
            std::string(error.empty() ? "" : "; ") + "no " + ApiName(api) + " context: " + SDL_GetError();
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    return false;
}

bool Window::Open(const WindowOptions& options, std::string& error) {
    if (isOpen()) return error = "the window is already open", false;
    State& s = *state_;
    s.options = options;
    s.quit = false;
    // Has to come before SDL video starts, which is when the driver is picked. Override priority
    // also beats a driver named in the environment.
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is a mouse; touches are handled as touches
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video (no display? the offscreen option needs none): ") +
                SDL_GetError();
        return false;
    }
    // Set as soon as SDL video is up, so that each later failure can simply call Close.
    s.videoStarted = true;
    if (!s.CreateWindowAndContext(error)) {
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    KeepGraphicsDriverLoaded();
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // refused by some drivers; drawing works either way
    s.target = std::make_unique<FrameTarget>();
    s.renderer = std::make_unique<Renderer>();
    std::string glError;
    // The choice is stored in the options because Render and graphicsDescription read it from
    // there. It needs the current context to ask which renderer is in use.
    if (options.msaaSamples == WindowOptions::kAutomaticSamples)
        s.options.msaaSamples = gl::IsSoftwareRenderer() ? 0 : 4;
    if (!s.target->Resize(s.Drawable(), std::max(s.options.msaaSamples, 0)))
        glError = "cannot create the frame buffers";
    // Skipped when the buffers already failed, so the first cause is reported. Create's own text
    // follows the prefix.
    if (glError.empty() && !s.renderer->Create(glError)) glError = "cannot build the shaders: " + glError;
    if (!glError.empty()) {
        // Composed before Close, because the description is read from the live context.
        error = glError + " (" + graphicsDescription() + ")";
        Close();
        return false;
    }
    // Starts the buffers off black, so that ReadPixels has a defined picture before the first
    // Render.
    s.target->BindForDrawing();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    s.target->Resolve();
    s.self = std::make_shared<Surface*>(this);
    engine::Input::SetScreenSize(s.Drawable());
    error.clear();  // an API tried before the one that worked leaves no error behind
    return true;
}

// Works on a half-opened window and may be called twice: each step checks that its object exists.
// The context goes before its window, and both before SDL video.
void Window::Close() {
    State& s = *state_;
    s.self.reset();
    if (s.context) {
        SDL_GL_MakeCurrent(s.window, s.context);
        s.renderer.reset();  // GL objects go while their context is current
        s.target.reset();
        SDL_GL_DeleteContext(s.context);
        s.context = nullptr;
    }
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoStarted = false;
    // A finger still down at closing would otherwise block every touch after the window is opened
    // again.
    s.finger.reset();
    // Set directly rather than through SetHidden, so closing does not call the handler.
    s.hidden = false;
}

// Counted in pixels, which can outnumber window points on a high-density display; without a window
// it is 0 by 0.
glm::ivec2 Window::State::Drawable() const {
    int w = 0, h = 0;
    if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    return state_->Drawable();
}

// Window points, y down, to engine screen pixels, y up, at the pixel's centre.
glm::vec2 Window::State::FromWindowPoint(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    // With 800x600 points on 1600x1200 pixels the scale is 2, and point (0, 0) becomes (0.5,
    // 1198.5). The lower bound of 1 avoids dividing by zero for an empty window.
    const glm::vec2 perPoint = glm::vec2(Drawable()) / glm::vec2(std::max(w, 1), std::max(h, 1));
    return glm::vec2((x + 0.5f) * perPoint.x - 0.5f, (h - y - 0.5f) * perPoint.y - 0.5f);
}

// SDL gives touches as fractions of the window, y down: (0.25, 0.25) on 800x600 pixels becomes
// (200, 450).
glm::vec2 Window::State::FromTouch(float x, float y) const {
    const glm::vec2 size(Drawable());
    return {x * size.x, (1.0f - y) * size.y};
}

void Window::State::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
            // Asks for the drawable size instead of using the event's numbers, which are in window
            // points.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) engine::Input::SetScreenSize(Drawable());
            // Losing focus counts as hidden even if the window can still be seen. One minimise can
            // raise several of these events; SetHidden drops the repeats.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN)
                SetHidden(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                SetHidden(false);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_AC_BACK) quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from touches are ignored, or one touch would press
            // twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.Press(FromWindowPoint(e.button.x, e.button.y));
            else
                input.Release(FromWindowPoint(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) input.Move(FromWindowPoint(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            // Only the first finger drives the pointer; others are ignored until it lifts, even if
            // they stay down longer.
            if (finger) break;
            finger = e.tfinger.fingerId;
            input.Press(FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // An empty optional equals no id, so motion without a tracked finger is dropped too.
            if (finger == e.tfinger.fingerId) input.Move(FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (finger != e.tfinger.fingerId) break;
            finger.reset();
            input.Release(FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
    }
}

// The handler hears only real changes, and the flag is already updated when it runs.
void Window::State::SetHidden(bool now) {
    if (now == hidden) return;
    hidden = now;
    if (onHiddenChanged) onHiddenChanged(now);
}

void Window::OnHiddenChanged(std::function<void(bool hidden)> handler) {
    state_->onHiddenChanged = std::move(handler);
}

// True means the caller should stop. A window that is not open also answers true, so a loop
// waiting on it ends. The queue is emptied before the answer is given.
bool Window::PumpEvents() {
    if (!isOpen()) return true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        state_->HandleEvent(event);
    return state_->quit;
}

// Call after Open, which creates the self handed over here. Close drops that handle and a new Open
// makes another, so the World must then be attached again.
void Window::AttachTo(engine::World& world) {
    if (!isOpen()) return;
    state_->attached = &world;
    AttachSurface(world, state_->input, state_->self);
}

void Window::Render(engine::World& world) {
    State& s = *state_;
    if (!isOpen() || &world != &engine::World::Current()) return;
    SDL_GL_MakeCurrent(s.window, s.context);
    // The size is asked for every frame instead of being remembered. Without a drawn frame there
    // is no swap, and the window keeps its last picture.
    if (DrawFrame(*s.target, *s.renderer, s.Drawable(), std::max(s.options.msaaSamples, 0)))
        SDL_GL_SwapWindow(s.window);
}

// Reads the frame's own buffers, not the window's. The context is made current first, as another
// may have been selected since the last frame.
std::unique_ptr<engine::Texture2D> Window::ReadPixels() const {
    if (!isOpen()) return nullptr;
    SDL_GL_MakeCurrent(state_->window, state_->context);
    return state_->target->ReadImage();
}

bool Window::Screenshot(const std::filesystem::path& file, std::string& error) const {
    const std::unique_ptr<engine::Texture2D> image = ReadPixels();
    if (!image) return error = "no screenshot: the window is not open", false;
    return image->SavePNG(file, error);
}

std::string Window::graphicsDescription() const {
    if (!isOpen()) return "no GL context";
    const int samples = state_->options.msaaSamples;
    // Counts of 0 and 1 both read as no multisampling.
    return gl::Description() + ", video driver " + SDL_GetCurrentVideoDriver() + ", " +
           (samples > 1 ? std::to_string(samples) + " samples per pixel" : "no multisampling");
}

}  // namespace platform
