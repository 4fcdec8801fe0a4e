#pragma once

#include <memory>

namespace engine {
class InputSource;
class World;
}  // namespace engine

// What every surface (platform/Platform.h) does the same way when a World attaches: its pointer
// becomes the World's input source, and one frame system of the World draws it in frame step 9.
// The frame system holds the surface weakly (through the pointer the surface keeps while open), so
// a surface closed or gone is simply not drawn, and a surface attached later takes its place.
namespace platform {

class Surface;

void AttachSurface(engine::World& world, engine::InputSource& pointer, std::weak_ptr<Surface*> surface);

}  // namespace platform
