#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Ray.h"

// The colliders' shapes placed in the world, and the exact tests against them. One WorldShape is
// read from each active collider at every physics sync; everything after that (the grid, the ray
// tests, the contact step to come) works on these values and never on the transforms.
namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// What every step writes comes first, the box's own fields last: a crowd of balls and capsules
// never reads that far.
struct WorldShape {
    Collider::Shape kind = Collider::Shape::Sphere;
    glm::vec3 center{0.0f};    // sphere, box
    float radius = 0.0f;       // sphere, capsule
    glm::vec3 segmentA{0.0f};  // capsule: the ends of its core segment (equal for a ball)
    glm::vec3 segmentB{0.0f};
    Bounds bounds;             // axis-aligned, enclosing the shape
    glm::mat3 axes{1.0f};      // box: its local axes in world space, as columns
    glm::vec3 halfSize{0.0f};  // box: half edge lengths along those axes
};

struct ShapeReading {
    bool usable = true;   // false: nothing finite could be made of the collider's placement
    std::string problem;  // "" or "SphereCollider.radius: -2 is negative; read as 2"
};

// What a placed shape takes from its object's rotation and scale and its collider's fields: while
// only the object's position changes, the shape is placed again from these alone, with the very
// same arithmetic as a full reading (so the two never differ by a rounding).
struct ShapeFrame {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the object's, as read
    glm::vec3 lossyScale{0.0f};                  // the object's, as read
    glm::vec3 offset{0.0f};                      // from the object's position to the shape's centre
    glm::vec3 reach{0.0f};  // capsule: centre to one end of the core; box: half the bounds
};

// Places `collider` (enabled, on an object active in the hierarchy) with its object's world
// position, rotation and lossyScale, and keeps in `frame` what a later move reuses. Out-of-range
// data is read the nearest sensible way and described in `problem`, for a warning.
ShapeReading ReadWorldShape(const Collider& collider, WorldShape& shape, ShapeFrame& frame);

// The shape `frame` was read for, its object now at `position`; false when the placement is not
// finite (a full ReadWorldShape then says why).
bool PlaceWorldShape(const ShapeFrame& frame, const glm::vec3& position, WorldShape& shape);

struct RayHitOnShape {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};  // unit, outward
};

// The first point at which the ray enters the shape, if it lies within [0, maxDistance]. A ray
// starting inside the shape does not enter it.
bool RayEntersShape(const Ray& ray, const WorldShape& shape, float maxDistance, RayHitOnShape& hit);

// Whether any point of the ray within [0, maxDistance] lies in the box (clipping the range to it).
// inverseDirection is 1 / ray.direction per axis (infinite where the direction is 0).
bool ClipRayToBounds(const Ray& ray, const glm::vec3& inverseDirection, const Bounds& bounds, float& tMin,
                     float& tMax);

}  // namespace engine
