/*
 * Draws the enabled line renderers as flat blended triangles, one batch flush per line. Draw sets
 * the GL state, skips lines outside the camera's culling mask and gives each remaining line its
 * own stencil value. AddLine then fills the shared batch with that line's quads and discs, and the
 * flush sends them before the next value is set. Two lines sharing a flush would share a stencil
 * value and mask each other where they cross. The masking works only if the bound target has a
 * stencil buffer.
 */
#include "LinePass.h"

#include <cmath>
#include <vector>

#include <epoxy/gl.h>

#include "FlatBatch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Transform.h"

namespace platform {
namespace {

constexpr int kDiscSegments = 16;
constexpr float kPi = 3.14159265358979f;

struct LinePoint {
    glm::vec3 position;
    float halfWidth;
    glm::vec4 color;
};

glm::vec4 Mix(const engine::Color& a, const engine::Color& b, float t) {
    return glm::mix(FlatBatch::ToVec4(a), FlatBatch::ToVec4(b), t);
}

// Widths and colours run along the line by its length.
std::vector<LinePoint> PointsOf(const engine::LineRenderer& line) {
    const std::vector<glm::vec3> world = line.WorldPositions();
    // Running length up to each point: segments of length 3 and 1 give 0, 3, 4, so t below becomes
    // 0, 0.75, 1.
    std::vector<float> along(world.size(), 0.0f);
    for (std::size_t i = 1; i < world.size(); ++i)
        along[i] = along[i - 1] + glm::distance(world[i - 1], world[i]);
    const float total = along.empty() ? 0.0f : along.back();
    std::vector<LinePoint> points;
    for (std::size_t i = 0; i < world.size(); ++i) {
        // When all points coincide the total is 0; every point then takes the start width and
        // colour instead of dividing by zero.
        const float t = total > 0.0f ? along[i] / total : 0.0f;
        const float width = glm::mix(line.startWidth, line.endWidth, t) * line.widthMultiplier;
        // Half the width goes to either side of the line. A negative width or multiplier counts by
        // its size: -0.4 gives a half width of 0.2.
        points.push_back({world[i], std::abs(width) * 0.5f, Mix(line.startColor, line.endColor, t)});
    }
    return points;
}

}  // namespace

void LinePass::AddLine(const engine::LineRenderer& line, const engine::Camera& camera) {
    const std::vector<LinePoint> points = PointsOf(line);
    if (points.size() < 2) return;
    const engine::Transform& eye = camera.transform();
    const glm::vec3 eyePosition = eye.position();
    const glm::vec3 right = eye.right();
    const glm::vec3 up = eye.up();
    // Orthographic view rays are parallel, so one direction serves every point; in perspective it
    // depends on the point.
    const auto towardEye = [&](const glm::vec3& p) {
        return camera.orthographic ? -eye.forward() : glm::normalize(eyePosition - p);
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const LinePoint& a = points[i];
        const LinePoint& b = points[i + 1];
        const glm::vec3 along = b.position - a.position;
        // Perpendicular to both the segment and the view direction, so the quad lies broadside to
        // the camera. The midpoint stands for the whole segment.
        const glm::vec3 across = glm::cross(along, towardEye((a.position + b.position) * 0.5f));
        const float length = glm::length(across);
        if (length < 1e-8f) continue;  // seen end-on: the discs cover it
        const glm::vec3 side = across / length;
        batch_.Quad(
            {a.position - side * a.halfWidth, {}, a.color}, {b.position - side * b.halfWidth, {}, b.color},
            {b.position + side * b.halfWidth, {}, b.color}, {a.position + side * a.halfWidth, {}, a.color});
    }
    for (const LinePoint& p : points) {
        for (int k = 0; k < kDiscSegments; ++k) {
            // Slice k = 0 runs from 0 to 22.5 degrees, and k = 15 ends at the full circle, closing
            // the disc.
            const float a0 = 2.0f * kPi * k / kDiscSegments;
            const float a1 = 2.0f * kPi * (k + 1) / kDiscSegments;
            const glm::vec3 e0 = (right * std::cos(a0) + up * std::sin(a0)) * p.halfWidth;
            const glm::vec3 e1 = (right * std::cos(a1) + up * std::sin(a1)) * p.halfWidth;
            batch_.Triangle({p.position, {}, p.color}, {p.position + e0, {}, p.color},
                            {p.position + e1, {}, p.color});
        }
    }
}

void LinePass::Draw(const engine::Camera& camera, const glm::mat4& viewProjection) {
    const std::vector<engine::LineRenderer*> lines = engine::LineRenderer::allEnabled();
    if (lines.empty()) return;
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glEnable(GL_STENCIL_TEST);
    // The value is written only where the fragment passes both tests, so a piece hidden by depth
    // does not block a nearer piece of the same line.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glClear(GL_STENCIL_BUFFER_BIT);
    int stencil = 0;
    for (const engine::LineRenderer* line : lines) {
        if (!(camera.cullingMask & engine::Layers::Mask(line->gameObject().layer()))) continue;
        // Values 1 to 255 fit the 8-bit mask and 0 means untouched. The 256th visible line clears
        // the buffer and starts again at 1, or it would match older marks.
        if (++stencil > 255) {
            glClear(GL_STENCIL_BUFFER_BIT);
            stencil = 1;
        }
        glStencilFunc(GL_NOTEQUAL, stencil, 0xFF);  // each pixel once per line
        AddLine(*line, camera);
        batch_.Flush(viewProjection, FlatMode::Color);
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

}  // namespace platform
