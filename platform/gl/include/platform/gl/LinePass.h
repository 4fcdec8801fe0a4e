#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
class LineRenderer;
}  // namespace engine

// LinePass: the LineRenderers a camera sees, as flat triangles in world space — one quad per
// segment and a disc at every point, which gives the round joins and ends the engine's own
// rasteriser draws. Every piece lies in the camera's view plane at the depth of its points: a disc
// then shows as a circle of the line's width, and each quad's sides are put perpendicular to the
// segment as it shows on screen, so they meet the discs' edges exactly and a join is never wider
// than the segments either side of it. A stroke on a surface facing the camera lies flat in that
// surface instead of being tilted half into it. The stencil buffer keeps a see-through line from
// darkening where its own pieces overlap. Drawn after opaque meshes, depth-tested, pulled slightly
// towards the camera so a stroke lying on a surface is not lost in it.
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
