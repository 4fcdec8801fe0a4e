#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
class LineRenderer;
}  // namespace engine

// LinePass: the LineRenderers a camera sees, as flat triangles in world space turned to face the
// camera — one quad per segment and a disc at every point, which gives the round joins and ends
// the engine's own rasteriser draws. The stencil buffer keeps a see-through line from darkening
// where its own pieces overlap. Drawn after opaque meshes, depth-tested, pulled slightly towards
// the camera so a stroke lying on a surface is not lost in it.
namespace platform {

class FlatBatch;

class LinePass {
public:
    explicit LinePass(FlatBatch& batch) : batch_(batch) {}
    void Draw(const engine::Camera& camera, const glm::mat4& viewProjection);

private:
    void AddLine(const engine::LineRenderer& line, const engine::Camera& camera);

    FlatBatch& batch_;
};

}  // namespace platform
