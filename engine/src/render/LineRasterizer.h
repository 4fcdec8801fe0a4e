#pragma once

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

// The software line rasteriser behind Rendering.h and Camera::Render.
namespace engine {

class Camera;
class LineRenderer;
class RenderTexture;

// One end of a capsule, in target pixels (origin at the bottom-left corner of pixel (0, 0)).
struct CapsuleEnd {
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    float along = 0.0f;  // 0 at the line's first point, 1 at its last: where the colour is taken
};

// The colour of a line: one colour, or a blend from start to end by `along`.
struct LinePaint {
    Color32 start;
    Color32 end;
    bool uniform = true;
};

// Clears the camera's target if its clear flags say so and draws its lines into it.
void RasterizeCamera(const Camera& camera);
// Draws one line as the camera sees it into `target`.
void RasterizeLine(const Camera& camera, const LineRenderer& line, RenderTexture& target);
// Sets every pixel whose centre lies within the (tapered) capsule from a to b.
void FillCapsule(RenderTexture& target, const CapsuleEnd& a, const CapsuleEnd& b, const LinePaint& paint);

}  // namespace engine
