#pragma once

#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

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
//
// The layer collision matrix says which layers' colliders may touch (trigger contacts; ray casts
// go by their own mask). Every pair of layers may until told otherwise. The contact step reads it
// at every physics step, and its grid never even pairs two colliders whose layers may not touch,
// so a crowd whose members share a layer that never touches itself costs nothing among itself.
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

    // Whether colliders on layer1 and on layer2 never touch (the matrix is symmetric; a layer
    // with itself is one cell). Layers out of 0..31 are ignored, and never ignore anything.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that layer's colliders may touch: bit i = layer i (0 for a layer out of range).
    static unsigned LayerCollisionMask(int layer);
    // Every pair of layers may touch again.
    static void ResetLayerCollisions();

    // Reads the physics settings file (settings/Physics.json): {"layersThatNeverTouch": [[a, b],
    // ...]}, each layer by name or number. Every pair not listed may touch. A bad file changes
    // nothing and is false, with `error` one line naming `fileName` and the entry.
    static bool LoadSettings(const std::filesystem::path& file, std::string_view fileName,
                             std::string& error);
    // The same, from the file's text.
    static bool ReadSettings(std::string_view text, std::string_view fileName, std::string& error);
};

// Adds the physics world to `world` unless it has one already.
void InstallPhysics(World& world);

// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider with the ComponentRegistry
// under those names, for data files. Calling it again changes nothing.
void RegisterPhysicsComponents();

}  // namespace engine
