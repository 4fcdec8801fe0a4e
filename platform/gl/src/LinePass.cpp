#include "platform/gl/LinePass.h"

#include <cmath>
#include <vector>

#include "platform/gl/GL.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "platform/gl/FlatBatch.h"

namespace platform {
namespace {

// Inscribed in the true circle, so a quad's corner on that circle may stand out of a facet by at
// most 1 - cos(pi / 32) of the radius, half a percent: a tenth of a pixel for the playground's brush.
constexpr int kDiscSegments = 32;
constexpr float kPi = 3.14159265358979f;
constexpr float kEndOn = 1e-9f;  // shorter on screen than this, a segment is left to its discs

struct LinePoint {
    glm::vec3 position;
    float halfWidth;
    glm::vec4 color;
};

// How the camera sees world points: an offset along its right and up axes keeps a point's depth,
// so a disc in that plane shows as a circle, and a segment's direction on screen is the change of
// OnScreen along it (its right/up position divided by depth; orthographic, not divided).
struct ViewPlane {
    explicit ViewPlane(const engine::Camera& camera)
        : eye(camera.transform().position()),
          right(camera.transform().right()),
          up(camera.transform().up()),
          forward(camera.transform().forward()),
          orthographic(camera.orthographic) {}

    float Depth(const glm::vec3& p) const { return glm::dot(p - eye, forward); }
    glm::vec2 OnScreen(const glm::vec3& p) const {
        const glm::vec3 offset = p - eye;
        const glm::vec2 across(glm::dot(offset, right), glm::dot(offset, up));
        return orthographic ? across : across / glm::dot(offset, forward);
    }

    glm::vec3 eye, right, up, forward;
    bool orthographic;
};

glm::vec4 Mix(const engine::Color& a, const engine::Color& b, float t) {
    return glm::mix(FlatBatch::ToVec4(a), FlatBatch::ToVec4(b), t);
}

// Widths and colours run along the line by its length.
std::vector<LinePoint> PointsOf(const engine::LineRenderer& line) {
    const std::vector<glm::vec3> world = line.WorldPositions();
    std::vector<float> along(world.size(), 0.0f);
    for (std::size_t i = 1; i < world.size(); ++i)
        along[i] = along[i - 1] + glm::distance(world[i - 1], world[i]);
    const float total = along.empty() ? 0.0f : along.back();
    std::vector<LinePoint> points;
    for (std::size_t i = 0; i < world.size(); ++i) {
        const float t = total > 0.0f ? along[i] / total : 0.0f;
        const float width = glm::mix(line.startWidth, line.endWidth, t) * line.widthMultiplier;
        points.push_back({world[i], std::abs(width) * 0.5f, Mix(line.startColor, line.endColor, t)});
    }
    return points;
}

// The quad's sides are perpendicular to the segment on screen at each end's own half width, which
// puts its corners on the rims of the two end discs: the outline runs on without a step.
void AddSegment(FlatBatch& batch, const LinePoint& a, const LinePoint& b, const ViewPlane& view) {
    // Behind the eye the near plane cuts the piece away in any case.
    if (!view.orthographic && (view.Depth(a.position) <= 0.0f || view.Depth(b.position) <= 0.0f)) return;
    const glm::vec2 along = view.OnScreen(b.position) - view.OnScreen(a.position);
    const float length = glm::length(along);
    if (!(length > kEndOn)) return;  // seen end-on: the discs cover it
    const glm::vec3 side = view.right * (-along.y / length) + view.up * (along.x / length);
    batch.Quad({a.position - side * a.halfWidth, {}, a.color}, {b.position - side * b.halfWidth, {}, b.color},
               {b.position + side * b.halfWidth, {}, b.color},
               {a.position + side * a.halfWidth, {}, a.color});
}

void AddDisc(FlatBatch& batch, const LinePoint& p, const ViewPlane& view) {
    for (int k = 0; k < kDiscSegments; ++k) {
        const float a0 = 2.0f * kPi * k / kDiscSegments;
        const float a1 = 2.0f * kPi * (k + 1) / kDiscSegments;
        const glm::vec3 e0 = (view.right * std::cos(a0) + view.up * std::sin(a0)) * p.halfWidth;
        const glm::vec3 e1 = (view.right * std::cos(a1) + view.up * std::sin(a1)) * p.halfWidth;
        batch.Triangle({p.position, {}, p.color}, {p.position + e0, {}, p.color},
                       {p.position + e1, {}, p.color});
    }
}

}  // namespace

void LinePass::AddLine(const engine::LineRenderer& line, const engine::Camera& camera) {
    const std::vector<LinePoint> points = PointsOf(line);
    if (points.size() < 2) return;
    const ViewPlane view(camera);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        AddSegment(batch_, points[i], points[i + 1], view);
    for (const LinePoint& p : points)
        AddDisc(batch_, p, view);
}

void LinePass::Draw(const engine::Camera& camera, const glm::mat4& viewProjection) {
    const std::vector<engine::LineRenderer*> lines = engine::LineRenderer::allEnabled();
    if (lines.empty()) return;
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glClear(GL_STENCIL_BUFFER_BIT);
    int stencil = 0;
    for (const engine::LineRenderer* line : lines) {
        if (!(camera.cullingMask & engine::Layers::Mask(line->gameObject().layer()))) continue;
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
