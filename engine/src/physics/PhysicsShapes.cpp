/*
 * Turns a collider and its transform into a world-space shape, then answers where a ray first
 * enters it. ReadWorldShape does the full reading: it fills the rotation- and scale-dependent
 * values, then hands over to PlaceWorldShape, which adds the position and derives centre, core
 * ends and bounds. PhysicsWorld calls PlaceWorldShape alone when just the position changed, so the
 * shape and its frame must come from an earlier reading. For queries it clips the ray with
 * ClipRayToBounds first and runs the exact RayEntersShape on the survivors. Ray parameters serve
 * directly as distances, so directions must have unit length.
 */
#include "physics/PhysicsShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include "data/NumberText.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float MaxComponent(const glm::vec3& v) {
    return std::max({v.x, v.y, v.z});
}

// A length read from data: its magnitude, with a note when it was negative.
float Magnitude(float value, const char* field, ShapeReading& reading) {
    // Just the first problem is kept, so the order of the reads decides which one is reported. NaN
    // is not below zero and passes without a note; the finiteness check at placement deals with
    // it.
    if (value < 0.0f && reading.problem.empty())
        reading.problem =
            std::string(field) + ": " + NumberText(value) + " is negative; read as " + NumberText(-value);
    return std::fabs(value);
}

glm::vec3 Magnitude(const glm::vec3& value, const char* field, ShapeReading& reading) {
    if ((value.x < 0.0f || value.y < 0.0f || value.z < 0.0f) && reading.problem.empty())
        reading.problem = std::string(field) + ": (" + NumberText(value.x) + ", " + NumberText(value.y) +
                          ", " + NumberText(value.z) + ") has a negative edge; read as its magnitude";
    return glm::abs(value);
}

// The parts of each shape that depend on rotation, scale and fields alone; the centre and the
// bounds follow in PlaceWorldShape.
void ReadBox(const BoxCollider& box, const ShapeFrame& frame, const glm::vec3& scale, ShapeReading& reading,
             WorldShape& shape) {
    // The columns are perpendicular unit vectors as long as the rotation is a unit quaternion;
    // RayBox relies on this when it inverts the matrix by transposing it.
    shape.axes = glm::mat3_cast(frame.rotation);
    shape.halfSize = Magnitude(box.size, "BoxCollider.size", reading) * scale * 0.5f;
}

// The largest axis scale is used, so the result stays a ball under uneven scale: radius 0.5 with
// scale (1, 2, 3) gives 1.5.
float ReadSphere(const SphereCollider& sphere, const glm::vec3& scale, ShapeReading& reading) {
    return Magnitude(sphere.radius, "SphereCollider.radius", reading) * MaxComponent(scale);
}

// Height is measured tip to tip and includes the round ends, so the core is what remains after
// taking the radius off each half. With direction Y, radius 0.5, height 2 and scale (1, 3, 2): the
// radius is 0.5 * 2 = 1, the half height 2 * 3 * 0.5 = 3, and the core reaches 2 from the centre
// to each end.
void ReadCapsule(const CapsuleCollider& capsule, const glm::quat& rotation, const glm::vec3& scale,
                 ShapeReading& reading, WorldShape& shape, glm::vec3& core) {
    int axis = capsule.direction;
    if (axis < 0 || axis > 2) {
        reading.problem = "CapsuleCollider.direction: " + std::to_string(axis) +
                          " is not an axis (0 = X, 1 = Y, 2 = Z); read as 1 (Y)";
        // The axis indexes vectors below, so it must be within 0 to 2 from here on.
        axis = 1;
    }
    // The two axes other than the capsule's own: for axis 1 these are 2 and 0.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = Magnitude(capsule.radius, "CapsuleCollider.radius", reading) * across;
    const float halfHeight =
        Magnitude(capsule.height, "CapsuleCollider.height", reading) * scale[axis] * 0.5f;
    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    // A capsule no taller than its own width gets a zero core and becomes a ball, with both
    // segment ends at the centre.
    core = rotation * localAxis * std::max(halfHeight - radius, 0.0f);
    shape.radius = radius;
}

}  // namespace

ShapeReading ReadWorldShape(const Collider& collider, WorldShape& shape, ShapeFrame& frame) {
    const Transform& transform = collider.transform();
    frame.lossyScale = transform.lossyScale();
    frame.rotation = transform.rotation();
    // Uses the signed scale, so a mirrored object mirrors its collider's centre too: an x scale of
    // -2 takes a centre at x = 1 to -2 before rotation. Sizes use the absolute scale below.
    frame.offset = frame.rotation * (frame.lossyScale * collider.center);
    const glm::vec3 scale = glm::abs(frame.lossyScale);
    ShapeReading reading;
    shape.kind = collider.shape();
    switch (shape.kind) {
        case Collider::Shape::Box: {
            ReadBox(static_cast<const BoxCollider&>(collider), frame, scale, reading, shape);
            glm::vec3 reach(0.0f);
            // Half extents of the axis-aligned box around the rotated one: each axis adds its
            // absolute components times its half size. Half sizes of 1 turned 45 degrees about Z
            // reach about 1.414 in x and y, and 1 in z.
            for (int axis = 0; axis < 3; ++axis)
                reach += glm::abs(shape.axes[axis]) * shape.halfSize[axis];
            frame.reach = reach;
            break;
        }
        case Collider::Shape::Sphere:
            shape.radius = ReadSphere(static_cast<const SphereCollider&>(collider), scale, reading);
            break;
        case Collider::Shape::Capsule:
            ReadCapsule(static_cast<const CapsuleCollider&>(collider), frame.rotation, scale, reading, shape,
                        frame.reach);
            break;
    }
    // Comes last because placement needs the kind, radius and reach set above. A failure replaces
    // any earlier note about a negative field, whereas such a note by itself leaves the reading
    // usable.
    if (!PlaceWorldShape(frame, transform.position(), shape)) {
        reading.usable = false;
        reading.problem = std::string(collider.ClassName()) +
                          ": its world placement is not finite (check the transform, center and size); "
                          "it is left out of ray casts until it is";
    }
    return reading;
}

bool PlaceWorldShape(const ShapeFrame& frame, const glm::vec3& position, WorldShape& shape) {
    shape.center = position + frame.offset;
    switch (shape.kind) {
        case Collider::Shape::Box:
            shape.bounds = {shape.center - frame.reach, shape.center + frame.reach};
            break;
        case Collider::Shape::Sphere:
            shape.bounds = {shape.center - glm::vec3(shape.radius), shape.center + glm::vec3(shape.radius)};
            break;
        case Collider::Shape::Capsule:
            shape.segmentA = shape.center - frame.reach;
            shape.segmentB = shape.center + frame.reach;
            shape.bounds = {glm::min(shape.segmentA, shape.segmentB) - glm::vec3(shape.radius),
                            glm::max(shape.segmentA, shape.segmentB) + glm::vec3(shape.radius)};
            break;
    }
    // A NaN or infinite centre, radius or reach carries through into the bounds, so checking them
    // covers the values they were built from.
    return IsFinite(shape.bounds.min) && IsFinite(shape.bounds.max);
}

// ---------------------------------------------------------------------------------------------
// Ray tests. Each one rejects a ray that starts inside, so a hit is always an entry.

namespace {

// Entry into a ball, or kInfinity. Measured from the closest approach so that a far-away ray
// keeps its precision.
float RayEntersBall(const Ray& ray, const glm::vec3& center, float radius) {
    // Example: from 10 units before the centre, aimed straight at a ball of radius 2, along is
    // -10, closest is zero and inside is 4, so t = 10 - 2 = 8. A ball behind the ray gives a
    // negative t and is no hit.
    const glm::vec3 toOrigin = ray.origin - center;
    const float along = glm::dot(toOrigin, ray.direction);
    const glm::vec3 closest = toOrigin - along * ray.direction;
    const float inside = radius * radius - glm::dot(closest, closest);
    if (inside < 0.0f) return kInfinity;
    const float t = -along - std::sqrt(inside);
    return t >= 0.0f ? t : kInfinity;
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // A capsule shrunk to a ball has equal ends; without this the division below would be 0 / 0.
    if (lengthSquared == 0.0f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

// Entry through the side of the capsule's cylinder (between the two ends), or kInfinity.
float RayEntersCylinderSide(const Ray& ray, const glm::vec3& a, const glm::vec3& b, float radius) {
    const glm::vec3 ab = b - a;
    const float length = glm::length(ab);
    if (length == 0.0f) return kInfinity;
    const glm::vec3 axis = ab / length;
    const glm::vec3 m = ray.origin - a;
    const glm::vec3 mAcross = m - glm::dot(m, axis) * axis;
    const glm::vec3 dAcross = ray.direction - glm::dot(ray.direction, axis) * axis;
    const float qa = glm::dot(dAcross, dAcross);
    // For a unit direction qa is the squared sine of the angle to the axis, so the limit is about
    // a millionth of a radian. It also keeps the division below away from zero.
    if (qa < 1e-12f) return kInfinity;  // along the axis: only the ends can be met
    const float qb = glm::dot(mAcross, dAcross);
    const float qc = glm::dot(mAcross, mAcross) - radius * radius;
    const float discriminant = qb * qb - qa * qc;
    if (discriminant < 0.0f) return kInfinity;
    const float t = (-qb - std::sqrt(discriminant)) / qa;
    // Distance of the meeting point along the axis from a. Outside 0 to length the infinite
    // cylinder was met beyond the segment, where the end balls decide.
    const float s = glm::dot(m + t * ray.direction, axis);
    return t >= 0.0f && s >= 0.0f && s <= length ? t : kInfinity;
}

bool RaySphere(const Ray& ray, const WorldShape& shape, float maxDistance, RayHitOnShape& hit) {
    if (shape.radius <= 0.0f) return false;  // a point has no surface to enter
    const glm::vec3 offset = ray.origin - shape.center;
    if (glm::dot(offset, offset) < shape.radius * shape.radius) return false;
    const float t = RayEntersBall(ray, shape.center, shape.radius);
    // The infinity test is needed by itself: with an unlimited maxDistance, infinity > infinity is
    // false and a miss would pass as a hit.
    if (t == kInfinity || t > maxDistance) return false;
    hit.distance = t;
    hit.normal = glm::normalize(ray.GetPoint(t) - shape.center);
    return true;
}

// A capsule is its side cylinder and its two end balls together: the first entry into any of
// them is the entry into the whole.
bool RayCapsule(const Ray& ray, const WorldShape& shape, float maxDistance, RayHitOnShape& hit) {
    if (shape.radius <= 0.0f) return false;  // a line has no surface to enter
    const glm::vec3 a = shape.segmentA, b = shape.segmentB;
    const glm::vec3 nearestCore = ClosestOnSegment(a, b, ray.origin);
    if (glm::dot(ray.origin - nearestCore, ray.origin - nearestCore) < shape.radius * shape.radius)
        return false;
    const float t = std::min({RayEntersCylinderSide(ray, a, b, shape.radius),
                              RayEntersBall(ray, a, shape.radius), RayEntersBall(ray, b, shape.radius)});
    if (t == kInfinity || t > maxDistance) return false;
    const glm::vec3 point = ray.GetPoint(t);
    hit.distance = t;
    // Measuring from the nearest core point suits both parts: it is perpendicular to the axis on
    // the side and radial on the ends.
    hit.normal = glm::normalize(point - ClosestOnSegment(a, b, point));
    return true;
}

// Slabs in the box's own frame; the last slab entered is the face hit.
bool RayBox(const Ray& ray, const WorldShape& shape, float maxDistance, RayHitOnShape& hit) {
    // The transpose is the inverse here, and a rotation keeps lengths, so distances found in the
    // local frame hold in the world.
    const glm::mat3 toLocal = glm::transpose(shape.axes);
    const glm::vec3 origin = toLocal * (ray.origin - shape.center);
    const glm::vec3 direction = toLocal * ray.direction;
    const glm::vec3 half = shape.halfSize;
    if (glm::all(glm::lessThan(glm::abs(origin), half))) return false;
    float tNear = -kInfinity, tFar = kInfinity;
    int face = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them: it is either between them
        // throughout or misses the box. Dividing could give 0 / 0.
        if (direction[axis] == 0.0f) {
            if (std::fabs(origin[axis]) > half[axis]) return false;
            continue;
        }
        float t1 = (-half[axis] - origin[axis]) / direction[axis];
        float t2 = (half[axis] - origin[axis]) / direction[axis];
        if (t1 > t2) std::swap(t1, t2);
        // With half sizes of 1, origin (-5, 0.5, 0) and direction +X, x gives 4 and 6 while y and
        // z are skipped: entry at 4 through face 0, normal -X.
        if (t1 > tNear) tNear = t1, face = axis;
        tFar = std::min(tFar, t2);
    }
    // A face of -1 means no slab was entered, and must be refused before it indexes the axes
    // below.
    if (face < 0 || tNear > tFar || tNear < 0.0f || tNear > maxDistance) return false;
    hit.distance = tNear;
    hit.normal = shape.axes[face] * (direction[face] > 0.0f ? -1.0f : 1.0f);
    return true;
}

}  // namespace

// On a miss hit is left untouched. An entry exactly at maxDistance counts, which lets PhysicsWorld
// pass its nearest distance so far and settle ties itself.
bool RayEntersShape(const Ray& ray, const WorldShape& shape, float maxDistance, RayHitOnShape& hit) {
    switch (shape.kind) {
        case Collider::Shape::Box:
            return RayBox(ray, shape, maxDistance, hit);
        case Collider::Shape::Sphere:
            return RaySphere(ray, shape, maxDistance, hit);
        case Collider::Shape::Capsule:
            return RayCapsule(ray, shape, maxDistance, hit);
    }
    return false;
}

// The caller sets tMin and tMax to the range of interest and they are narrowed in place, possibly
// partly even when the result is false. From 0 to 10, an x slab of 2 to 6 and a y slab of 7 to 9
// leave 7 > 6, a miss.
bool ClipRayToBounds(const Ray& ray, const glm::vec3& inverseDirection, const Bounds& bounds, float& tMin,
                     float& tMax) {
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        // The inverse is infinite here, and an origin exactly on a bound would give 0 * infinity,
        // a NaN.
        if (ray.direction[axis] == 0.0f) {
            if (o < bounds.min[axis] || o > bounds.max[axis]) return false;
            continue;
        }
        float t1 = (bounds.min[axis] - o) * inverseDirection[axis];
        float t2 = (bounds.max[axis] - o) * inverseDirection[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    return true;
}

}  // namespace engine
