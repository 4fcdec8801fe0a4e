#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Texture2D.h"

namespace engine {
class World;
}

// The platform's contract: what the game needs from a device and nothing more. Every platform
// (platform/sdl for desktops, platform/web for browsers) provides the four parts below; the engine
// and the game include none of them, and only an app's entry point picks one. platform/README.md
// says what each operation promises.
namespace platform {

// 1. The surface: a window or a canvas with a GL context, the renderer drawing the running World
// into it (platform/gl) and the pointer it feeds the World. Opening takes options only a platform
// knows (a window's size, a canvas' selector), so it stays each platform's own. Main thread only;
// one surface at a time.
class Surface {
public:
    virtual ~Surface() = default;

    virtual void Close() = 0;  // an attached World's input source is unset if that World is current
    virtual bool isOpen() const = 0;

    // 2. The pointer: the first finger or mouse button 0, in drawable pixels, origin bottom-left.
    virtual engine::PointerInput& input() = 0;

    // Makes this surface the World's input source (frame step 4) and draws the World in step 9 of
    // every frame. Nothing happens while the surface is closed.
    virtual void AttachTo(engine::World& world) = 0;
    virtual void Render(engine::World& world) = 0;  // draws the World now

    // The frame drawn last, opaque (black before the first); null while closed.
    virtual std::unique_ptr<engine::Texture2D> ReadPixels() const = 0;
    virtual bool Screenshot(const std::filesystem::path& file, std::string& error) const = 0;  // a PNG

    virtual glm::ivec2 drawableSize() const = 0;          // pixels: the engine's screen size
    virtual std::string graphicsDescription() const = 0;  // API, renderer, samples, for the log
};

// 3. Sound output: an engine::AudioOutput (AudioSystem.h), handed the voices that should sound
// once a frame; set with world.GetSystem<engine::AudioSystem>()->SetOutput(&output).

// 4. Storage: the player's folder, where the settings store and the outside SDKs' files live.
// It outlives the session and the app's updates; the platform makes sure of that (a desktop's
// user data folder, a browser's IndexedDB).
std::filesystem::path PlayerFolder();

}  // namespace platform
