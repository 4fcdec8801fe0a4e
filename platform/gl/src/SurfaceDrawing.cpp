/*
 * Ties a World to the surface that shows it, and takes one frame through its target: size, draw,
 * resolve, present. AttachSurface registers a frame system, or redirects the one already there so
 * that the World isn't drawn twice a frame.
 */
#include "platform/gl/SurfaceDrawing.h"

#include "engine/core/FrameSystem.h"
#include "engine/core/World.h"
#include "platform/Platform.h"
#include "platform/gl/FrameTarget.h"
#include "platform/gl/Renderer.h"

namespace platform {
namespace {

class SurfaceDrawing final : public engine::FrameSystem {
public:
    explicit SurfaceDrawing(std::weak_ptr<Surface*> surface) : surface_(std::move(surface)) {}
    void DrawInto(std::weak_ptr<Surface*> surface) { surface_ = std::move(surface); }
    void Render() override {
        // The weak pointer lets this system outlive the surface: once the owner lets go, lock
        // yields null and nothing is drawn.
        if (auto surface = surface_.lock()) (*surface)->Render(engine::World::Current());
    }

private:
    std::weak_ptr<Surface*> surface_;
};

}  // namespace

void AttachSurface(engine::World& world, engine::InputSource& pointer, std::weak_ptr<Surface*> surface) {
    world.SetInputSource(&pointer);
    if (auto* drawing = world.GetSystem<SurfaceDrawing>())
        drawing->DrawInto(std::move(surface));  // a surface attached before may be gone
    else
        world.AddSystem(std::make_shared<SurfaceDrawing>(std::move(surface)));
}

bool DrawFrame(FrameTarget& target, Renderer& renderer, glm::ivec2 size, int samples) {
    // An unchanged size skips the resize. If resizing with samples fails, it is tried with none,
    // and the frame is given up only when both fail.
    if (size != target.size() && !target.Resize(size, samples) && !target.Resize(size, 0)) return false;
    target.BindForDrawing();
    renderer.Render(size);
    target.Resolve();
    target.PresentTo(0);
    return true;
}

}  // namespace platform
