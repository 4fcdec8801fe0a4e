#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace engine {
class InputSource;
class World;
}  // namespace engine

// What every surface (platform/Platform.h) does the same way when a World attaches: its pointer
// becomes the World's input source, and one frame system of the World draws it in frame step 9.
// The frame system holds the surface weakly (through the pointer the surface keeps while open), so
// a surface closed or gone is simply not drawn, and a surface attached later takes its place.
namespace platform {

class FrameTarget;
class Renderer;
class Surface;

void AttachSurface(engine::World& world, engine::InputSource& pointer, std::weak_ptr<Surface*> surface);

// One frame of a surface whose context is current: the target follows `size` (with `samples`, or
// none when the driver refuses them), the renderer draws into it, and the resolved frame goes to
// the surface's own buffer. False, with nothing drawn, when not even a plain target can be made.
bool DrawFrame(FrameTarget& target, Renderer& renderer, glm::ivec2 size, int samples);

}  // namespace platform
