#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "physics/PhysicsShapes.h"

// ColliderTable: every Collider that exists, in creation order, whatever scene it is in (templates
// included — the physics world skips what is not active). Colliders join in their constructors
// and leave in their destructors, so the physics world needs no hook into object lifetimes;
// version() changes with every join and leave, which is how the physics world knows its copy of
// the colliders is out of date. Leaving is O(1): the place is emptied and closed up at the next
// All(), once for however many left.
//
// Beside each collider the table keeps what the physics world last read of it — its world shape,
// its layer, its handle, whether it has a body — and when: the shape is read again only after its
// transform told it that it moved (Component::HearMoves: the collider is marked `moved`) or its own
// fields changed, the layer only after some object's layer changed, the body only after a
// Rigidbody came or went or the hierarchy changed. Main thread only.
//
// The awake list: the colliders whose object is active in the hierarchy of a running scene (told
// by Component::ActiveChanged), in creation order. The physics world walks only these, so the
// pool's sleeping members and the templates cost a sync nothing, and a member taken from the pool
// costs one entry on the list. Joining and leaving are O(1); the list is put in order again at
// the next read after a change, once for however many changes.
namespace engine {

// What the physics world reads of every collider at every step comes first; the shape last, its
// box-only fields at the very end.
struct ColliderEntry {
    Collider* collider = nullptr;
    bool usable = false;     // a finite shape could be made of it
    bool moved = true;       // its transform changed since the shape was read (or never read)
    bool awake = false;      // its object is active in the hierarchy of a running scene
    std::uint8_t layer = 0;  // as last read, 0..31
    glm::vec3 center{0.0f};  // the collider's fields when the shape was read
    glm::vec4 fields{0.0f};
    std::uint64_t layersAt = 0;  // GameObject::layersVersion() + 1 when the layer was read; 0 = never
    // The body, as last looked up
    std::uint64_t bodiesAt = 0;  // BodyVersion() then; 0 = never looked up
    std::uint64_t bodyKey = 0;   // the Rigidbody's handle, 0 for none
    std::uint64_t key = 0;       // the collider's own handle: slot << 32 | generation
    // The shape as last read, and what placing it again after a move reuses
    ShapeFrame frame;
    WorldShape shape;
};

class ColliderTable {
public:
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
    // Every live collider in creation order (the places left by removed ones are closed first).
    static std::vector<ColliderEntry>& All();
    static std::uint64_t version();

    // Waking also marks the collider moved: it heard nothing while asleep.
    static void SetAwake(Collider& collider, bool awake);
    static void MarkMoved(Collider& collider);
    // The places in All() of the awake colliders, in creation order (All() is read first).
    static const std::vector<std::uint32_t>& Awake();

    // Changes whenever a Rigidbody is made or destroyed or any object changes parent: a
    // collider's body may then be another.
    static std::uint64_t BodyVersion();
    static void BodiesChanged();

    // Grows with every join, leave, wake, sleep and move, and with BodiesChanged: while it stands
    // still, what a sync reads can differ from the last sync only in the colliders' own fields.
    static std::uint64_t changes();
};

}  // namespace engine
