#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ray.h"

// Physics: ray casts against the colliders of the current World. The physics world behind it is
// a frame system (World.h, step 3): at every fixed step, after the FixedUpdate hooks, the
// colliders take their transforms and their world bounds are sorted into a uniform grid; a ray
// walks that grid cell by cell, nearest first, and only the colliders in the cells it crosses are
// tested exactly. Install it once per World with InstallPhysics; the first query installs it too.
//
// What a query sees:
//   - colliders as they stood at the last sync. A sync happens at every fixed step; at a query
//     when none has happened yet in this frame; at every query made outside a frame; and at the
//     next query after any collider was created or destroyed. So a ray cast in Update sees all
//     that moved before the frame and in its FixedUpdate; code that moves colliders (or switches
//     them on) and casts again within one frame calls SyncTransforms in between.
//   - never a collider disabled or deactivated since the sync, nor one on a layer the mask leaves out.
//   - triggers as well as solid colliders.
//   - only surfaces the ray enters: a ray that starts inside a collider does not hit that collider.
namespace engine {

class World;

struct RaycastHit {
    glm::vec3 point{0.0f};     // world space, on the collider's surface
    glm::vec3 normal{0.0f};    // unit outward normal of the surface at point
    float distance = 0.0f;     // from the ray's origin to point
    Ref<Collider> collider;    // what was hit
    Ref<Transform> transform;  // of the collider's Rigidbody when it has one, else of the collider
};

class Physics {
public:
    // Every layer except 2, "Ignore Raycast": the mask a ray cast uses unless told otherwise.
    static constexpr unsigned kDefaultRaycastLayers = ~Layers::Mask(2);

    // The closest collider on a layer in layerMask that the ray enters within maxDistance. True
    // with `hit` filled in; false with `hit` emptied when nothing is hit, the ray's direction is
    // not a finite non-zero vector (it need not be unit length), or maxDistance is not positive.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        unsigned layerMask = kDefaultRaycastLayers);

    // Makes the next query see every collider where it is now.
    static void SyncTransforms();
};

// Adds the physics world to `world` unless it has one already.
void InstallPhysics(World& world);

// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider with the ComponentRegistry
// under those names, for data files. Calling it again changes nothing.
void RegisterPhysicsComponents();

}  // namespace engine
