#pragma once

#include <cstddef>
#include <span>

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

// What a line's pixels depend on besides its points: its widths and its colours as stored.
struct LineStyle {
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color32 start;
    Color32 end;

    static LineStyle Of(const LineRenderer& line);
    // One width and one colour all along: every pixel it covers takes the same value, however long
    // the line is.
    bool uniform() const { return start == end && startWidth == endWidth; }
    friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

// Clears the camera's target if its clear flags say so and draws its lines into it.
void RasterizeCamera(const Camera& camera);
// Whether the camera's clear flags clear its target before it draws.
bool ClearsTarget(const Camera& camera);
// Draws one line as the camera sees it into `target`.
void RasterizeLine(const Camera& camera, const LineRenderer& line, RenderTexture& target);
// Draws the segments of a line given by its world points from the one ending at world[firstEnd]
// on (1: the whole line), each exactly as a whole line's would be drawn.
void RasterizeWorldLine(const Camera& camera, std::span<const glm::vec3> world, const LineStyle& style,
                        RenderTexture& target, std::size_t firstEnd = 1);
// Sets every pixel whose centre lies within the (tapered) capsule from a to b.
void FillCapsule(RenderTexture& target, const CapsuleEnd& a, const CapsuleEnd& b, const LinePaint& paint);

}  // namespace engine
