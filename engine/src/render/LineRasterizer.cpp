#include "render/LineRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// A point of a line in the camera's view space, with its half width in world units.
struct ViewPoint {
    glm::vec3 view{0.0f};
    float radius = 0.0f;
    float along = 0.0f;
};

ViewPoint Lerp(const ViewPoint& p, const ViewPoint& q, float t) {
    return {p.view + (q.view - p.view) * t, p.radius + (q.radius - p.radius) * t,
            p.along + (q.along - p.along) * t};
}

// Moves the end of a-b that lies before the plane z = depth (in the direction `side`) onto it;
// false when both ends lie before it.
bool ClipAt(ViewPoint& a, ViewPoint& b, float depth, float side) {
    const bool aOut = (a.view.z - depth) * side < 0.0f, bOut = (b.view.z - depth) * side < 0.0f;
    if (aOut && bOut) return false;
    if (aOut) a = Lerp(a, b, (depth - a.view.z) / (b.view.z - a.view.z));
    if (bOut) b = Lerp(b, a, (depth - b.view.z) / (a.view.z - b.view.z));
    return true;
}

// From world space to the target's pixels, through the same matrices the window's renderer uses.
class Projector {
public:
    Projector(const Camera& camera, const RenderTexture& target)
        : toView_(camera.worldToCameraMatrix()),
          projection_(camera.projectionMatrix()),
          size_(target.width(), target.height()),
          radiusScale_(projection_[1][1] * 0.5f * static_cast<float>(target.height())) {}

    glm::vec3 ToView(const glm::vec3& world) const { return glm::vec3(toView_ * glm::vec4(world, 1.0f)); }

    CapsuleEnd ToPixels(const ViewPoint& p) const {
        const glm::vec4 clip = projection_ * glm::vec4(p.view, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {(ndc * 0.5f + 0.5f) * size_, p.radius * radiusScale_ / clip.w, p.along};
    }

private:
    glm::mat4 toView_;
    glm::mat4 projection_;
    glm::vec2 size_;
    float radiusScale_;  // pixels per world unit at view depth 1 (perspective) or anywhere (orthographic)
};

// Each point's distance along the line, as a fraction of the line's length.
std::vector<float> FractionsAlong(std::span<const glm::vec3> points) {
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
    const float total = along.back();
    for (float& a : along)
        a = total > 0.0f ? a / total : 0.0f;
    return along;
}

float HalfWidth(const LineStyle& style, float along) {
    const float width =
        (style.startWidth + (style.endWidth - style.startWidth) * along) * style.widthMultiplier;
    return width > 0.0f ? width * 0.5f : 0.0f;
}

Color32 Blend(const LinePaint& paint, float along) {
    auto mix = [along](std::uint8_t s, std::uint8_t e) {
        return static_cast<std::uint8_t>(static_cast<float>(s) + (static_cast<float>(e) - s) * along + 0.5f);
    };
    return {mix(paint.start.r, paint.end.r), mix(paint.start.g, paint.end.g), mix(paint.start.b, paint.end.b),
            mix(paint.start.a, paint.end.a)};
}

// The columns a row can have within `reach` of the segment a-b: every such point's nearest point
// of the segment lies within `reach` of the row's height and of the point's column. Widened a
// little so that rounding never makes it narrower than the exact test inside it.
bool RowReach(const glm::vec2& a, const glm::vec2& b, float cy, float reach, float& left, float& right) {
    float t0 = 0.0f, t1 = 1.0f;
    const float dy = b.y - a.y;
    if (std::abs(dy) > 1e-6f) {
        float ta = (cy - reach - a.y) / dy, tb = (cy + reach - a.y) / dy;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(ta, 0.0f);
        t1 = std::min(tb, 1.0f);
        if (t0 > t1) return false;
    } else if (std::abs(cy - a.y) > reach) {
        return false;
    }
    const float xa = a.x + (b.x - a.x) * t0, xb = a.x + (b.x - a.x) * t1;
    const float slack = 1e-3f * (1.0f + reach);
    left = std::min(xa, xb) - reach - slack;
    right = std::max(xa, xb) + reach + slack;
    return true;
}

// Where each row crosses a capsule of one radius around a-b. The capsule is convex, so that is
// one interval: the union of the row's chords through both end circles and its part of the band
// between them. Everything that does not change from row to row is worked out once.
class CapsuleRows {
public:
    CapsuleRows(const glm::vec2& a, const glm::vec2& b, float r) : a_(a), b_(b), r_(r) {
        const glm::vec2 ab = b - a;
        length_ = glm::length(ab);
        if (length_ > 0.0f) {
            d_ = ab / length_;
            n_ = {-d_.y, d_.x};
        }
    }

    // The span of the row whose centre is at height cy, or false when it misses the capsule.
    bool Span(float cy, float& left, float& right) const {
        left = kNone, right = -kNone;
        Chord(a_, cy, left, right);
        Chord(b_, cy, left, right);
        if (length_ > 0.0f) {
            float bandLeft = -kNone, bandRight = kNone;
            // Across the segment within r, along it between the ends: both linear in x.
            Constrain(n_.x, n_.y * (cy - a_.y) - n_.x * a_.x, -r_, r_, bandLeft, bandRight);
            Constrain(d_.x, d_.y * (cy - a_.y) - d_.x * a_.x, 0.0f, length_, bandLeft, bandRight);
            if (bandLeft <= bandRight) {
                left = std::min(left, bandLeft);
                right = std::max(right, bandRight);
            }
        }
        return left <= right;
    }

private:
    static constexpr float kNone = std::numeric_limits<float>::infinity();

    void Chord(const glm::vec2& centre, float cy, float& left, float& right) const {
        const float dy = cy - centre.y, h2 = r_ * r_ - dy * dy;
        if (h2 < 0.0f) return;
        const float h = std::sqrt(h2);
        left = std::min(left, centre.x - h);
        right = std::max(right, centre.x + h);
    }

    // Narrows [left, right] to the x with low <= k * x + c <= high.
    static void Constrain(float k, float c, float low, float high, float& left, float& right) {
        if (std::abs(k) < 1e-9f) {
            if (c < low || c > high) left = kNone, right = -kNone;
            return;
        }
        float x0 = (low - c) / k, x1 = (high - c) / k;
        if (x0 > x1) std::swap(x0, x1);
        left = std::max(left, x0);
        right = std::min(right, x1);
    }

    glm::vec2 a_, b_;
    float r_;
    float length_ = 0.0f;
    glm::vec2 d_{0.0f}, n_{0.0f};  // along and across the segment, unit length
};

// One colour repeated, so that spans are filled a block of pixels at a time.
struct PixelPattern {
    static constexpr int kPixels = 16;
    std::uint8_t bytes[kPixels * 4];
    explicit PixelPattern(Color32 colour) {
        for (int i = 0; i < kPixels; ++i)
            std::memcpy(bytes + i * 4, &colour, 4);
    }
};

void FillPixels(std::uint8_t* first, int count, const PixelPattern& pattern) {
    for (; count >= PixelPattern::kPixels; count -= PixelPattern::kPixels, first += sizeof pattern.bytes)
        std::memcpy(first, pattern.bytes, sizeof pattern.bytes);
    std::memcpy(first, pattern.bytes, static_cast<std::size_t>(count) * 4);
}

bool Finite(const CapsuleEnd& e) {
    return std::isfinite(e.center.x) && std::isfinite(e.center.y) && std::isfinite(e.radius) &&
           std::isfinite(e.along);
}

// The common case — one width, one colour — fills each row's span in one go.
void FillUniformCapsule(RenderTexture& target, const CapsuleEnd& a, const CapsuleEnd& b, Color32 colour,
                        float y0, float y1) {
    const CapsuleRows capsule(a.center, b.center, a.radius);
    const PixelPattern pattern(colour);
    const float lastColumn = static_cast<float>(target.width() - 1);
    std::uint8_t* pixels = target.pixels().data();
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y) {
        float left = 0.0f, right = 0.0f;
        if (!capsule.Span(static_cast<float>(y) + 0.5f, left, right)) continue;
        const float x0 = std::max(std::ceil(left - 0.5f), 0.0f),
                    x1 = std::min(std::floor(right - 0.5f), lastColumn);
        if (x0 > x1) continue;
        std::uint8_t* row = pixels + static_cast<std::size_t>(y) * target.width() * 4;
        FillPixels(row + static_cast<std::size_t>(x0) * 4, static_cast<int>(x1 - x0) + 1, pattern);
    }
}

}  // namespace

void FillCapsule(RenderTexture& target, const CapsuleEnd& a, const CapsuleEnd& b, const LinePaint& paint) {
    const float reach = std::max(a.radius, b.radius);
    if (!Finite(a) || !Finite(b) || reach <= 0.0f) return;
    // Rows whose centre y + 0.5 can lie inside.
    const float bottom = std::min(a.center.y, b.center.y) - reach,
                top = std::max(a.center.y, b.center.y) + reach;
    const float y0 = std::max(std::ceil(bottom - 0.5f), 0.0f);
    const float y1 = std::min(std::floor(top - 0.5f), static_cast<float>(target.height() - 1));
    if (y0 > y1) return;
    if (paint.uniform && a.radius == b.radius) return FillUniformCapsule(target, a, b, paint.start, y0, y1);

    // Width or colour change along the segment: test every pixel the segment can reach.
    const glm::vec2 ab = b.center - a.center;
    const float lengthSquared = glm::dot(ab, ab);
    const float inverseLength = lengthSquared > 0.0f ? 1.0f / lengthSquared : 0.0f;
    const float radiusChange = b.radius - a.radius;
    const float alongChange = b.along - a.along;
    const float lastColumn = static_cast<float>(target.width() - 1);
    std::uint8_t* pixels = target.pixels().data();
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        float left = 0.0f, right = 0.0f;
        if (!RowReach(a.center, b.center, cy, reach, left, right)) continue;
        const float x0 = std::max(std::ceil(left - 0.5f), 0.0f),
                    x1 = std::min(std::floor(right - 0.5f), lastColumn);
        if (x0 > x1) continue;
        const float dy = cy - a.center.y;
        std::uint8_t* row = pixels + static_cast<std::size_t>(y) * target.width() * 4;
        for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - a.center.x;
            const float t = std::clamp((dx * ab.x + dy * ab.y) * inverseLength, 0.0f, 1.0f);
            const float ex = dx - t * ab.x, ey = dy - t * ab.y;
            const float r = a.radius + t * radiusChange;
            if (ex * ex + ey * ey > r * r) continue;
            const Color32 c = paint.uniform ? paint.start : Blend(paint, a.along + t * alongChange);
            std::memcpy(row + static_cast<std::size_t>(x) * 4, &c, 4);
        }
    }
}

LineStyle LineStyle::Of(const LineRenderer& line) {
    return {line.startWidth, line.endWidth, line.widthMultiplier, ToColor32(line.startColor),
            ToColor32(line.endColor)};
}

void RasterizeWorldLine(const Camera& camera, std::span<const glm::vec3> world, const LineStyle& style,
                        RenderTexture& target, std::size_t firstEnd) {
    if (world.size() < 2) return;
    const std::vector<float> along = FractionsAlong(world);
    const Projector projector(camera, target);
    const LinePaint paint{style.start, style.end, style.start == style.end};
    const std::size_t first = std::max<std::size_t>(firstEnd, 1);
    if (first >= world.size()) return;
    ViewPoint next{projector.ToView(world[first - 1]), HalfWidth(style, along[first - 1]), along[first - 1]};
    for (std::size_t i = first; i < world.size(); ++i) {
        ViewPoint a = next;
        ViewPoint b{projector.ToView(world[i]), HalfWidth(style, along[i]), along[i]};
        next = b;
        if (!ClipAt(a, b, camera.nearClipPlane, 1.0f) || !ClipAt(a, b, camera.farClipPlane, -1.0f)) continue;
        FillCapsule(target, projector.ToPixels(a), projector.ToPixels(b), paint);
    }
}

void RasterizeLine(const Camera& camera, const LineRenderer& line, RenderTexture& target) {
    const std::vector<glm::vec3> world = line.WorldPositions();
    RasterizeWorldLine(camera, world, LineStyle::Of(line), target);
}

bool ClearsTarget(const Camera& camera) {
    return camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox;
}

void RasterizeCamera(const Camera& camera) {
    RenderTexture* target = camera.targetTexture.Get();
    if (!target) return;
    if (ClearsTarget(camera)) target->Clear(camera.backgroundColor);
    for (const LineRenderer* line : LineRenderer::allEnabled())
        if (camera.cullingMask & (1u << line->gameObject().layer())) RasterizeLine(camera, *line, *target);
    target->MarkRendered();
}

}  // namespace engine
