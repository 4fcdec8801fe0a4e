#include "physics/PhysicsContacts.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Segment {
    glm::vec3 a, b;
    float radius;
};

// A sphere is a capsule whose core segment is a point.
Segment Core(const WorldShape& s) {
    if (s.kind == Collider::Shape::Sphere) return {s.center, s.center, s.radius};
    return {s.segmentA, s.segmentB, s.radius};
}

// Squared distance between two segments (Ericson, Real-Time Collision Detection, 5.1.9).
float SegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                             const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float kEps = 1e-12f;
    float s = 0.0f, t = 0.0f;
    if (a <= kEps && e <= kEps) {
        s = t = 0.0f;
    } else if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared == 0.0f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

// A segment with a radius against a box: in the box's frame, alternate between the nearest point
// of the box and the nearest point of the segment. Both are convex, so this closes in on the
// nearest pair; a few rounds are far more than a runner's collider needs.
bool CoreTouchesBox(const Segment& core, const WorldShape& box) {
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 a = toLocal * (core.a - box.center), b = toLocal * (core.b - box.center);
    const glm::vec3 half = box.halfSize;
    glm::vec3 onSegment = (a + b) * 0.5f;
    float best = INFINITY;
    for (int round = 0; round < 6; ++round) {
        const glm::vec3 onBox = glm::clamp(onSegment, -half, half);
        onSegment = ClosestOnSegment(a, b, onBox);
        const glm::vec3 gap = onSegment - glm::clamp(onSegment, -half, half);
        const float d = glm::dot(gap, gap);
        if (d <= core.radius * core.radius) return true;
        if (d >= best * 0.999f) break;  // no longer closing in
        best = d;
    }
    return false;
}

// Separating axes of two oriented boxes: their 3 + 3 face normals and the 9 edge cross products.
bool BoxesTouch(const WorldShape& p, const WorldShape& q) {
    const glm::vec3 offset = q.center - p.center;
    auto separated = [&](const glm::vec3& axis) {
        const float length2 = glm::dot(axis, axis);
        if (length2 < 1e-10f) return false;  // parallel edges: the face axes decide
        float reach = 0.0f;
        for (int i = 0; i < 3; ++i)
            reach += std::fabs(glm::dot(p.axes[i], axis)) * p.halfSize[i] +
                     std::fabs(glm::dot(q.axes[i], axis)) * q.halfSize[i];
        return std::fabs(glm::dot(offset, axis)) > reach;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(p.axes[i]) || separated(q.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(p.axes[i], q.axes[j]))) return false;
    return true;
}

}  // namespace

bool BoundsOverlap(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

bool ShapesTouch(const WorldShape& a, const WorldShape& b) {
    const bool boxA = a.kind == Collider::Shape::Box, boxB = b.kind == Collider::Shape::Box;
    if (boxA && boxB) return BoxesTouch(a, b);
    if (boxA) return CoreTouchesBox(Core(b), a);
    if (boxB) return CoreTouchesBox(Core(a), b);
    const Segment p = Core(a), q = Core(b);
    const float reach = p.radius + q.radius;
    return SegmentDistanceSquared(p.a, p.b, q.a, q.b) <= reach * reach;
}

}  // namespace engine
