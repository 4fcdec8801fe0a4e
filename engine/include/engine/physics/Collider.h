#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

// Collider: the shape an object has for ray casts and trigger contacts. A plain data component —
// nothing here moves the object. BoxCollider,
// SphereCollider and CapsuleCollider give the shape; the physics world (Physics.h) reads them at
// every fixed step and at the first query of a frame, placing the shape with the object's world
// position, rotation and lossyScale. `center` is local, so it moves, turns and scales with the object.
//
// Trigger contacts: at every physics step (World.h, step 3) the touching pairs of colliders that
// take part are found, and for each pair that began touching in this step — it was not touching
// at the previous step — OnTriggerEnter(other) is called on every enabled behaviour of both
// objects (and of the body's object, when the Rigidbody sits on an ancestor), the first-made
// collider's side first. A pair counts only when at least one of the two is a trigger and at least
// one of the two has a Rigidbody (attachedRigidbody). Touching includes surfaces that just meet.
// A collider that leaves (destroyed, disabled, deactivated, as a pooled object is) ends its pairs,
// and comes back with new ones; pairs are kept by the colliders' handles, so a destroyed collider
// whose slot is reused never inherits a pair. Both sides of a pair hear of it even when the first
// side's hook removes itself; a collider removed by an earlier pair's hook begins nothing more in
// that step.
//
// A collider takes part while it is enabled and its object is active in the hierarchy of a running
// scene; template objects never do. It joins the physics world when constructed, so attach it
// (AddComponent) before the next physics query — the data loader and Instantiate always do.
namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule };

    ~Collider() override;

    // Editor-set fields
    bool enabled = true;     // a disabled collider is neither hit nor touched
    bool isTrigger = false;  // a trigger reports contacts instead of blocking; ray casts hit it too
    glm::vec3 center{0.0f};  // the shape's centre in the object's local space

    template <class V>
    void Fields(V& v) {
        v("enabled", enabled);
        v("isTrigger", isTrigger);
        v("center", center);
    }

    virtual Shape shape() const = 0;

    // The Rigidbody on this object, else on its nearest ancestor that has one; nullptr if none.
    // Valid for the caller's call only.
    Rigidbody* attachedRigidbody() const;

    // enabled, and the object active in the hierarchy of a running scene.
    bool isActiveAndEnabled() const;

protected:
    Collider();
    Collider(const Collider& other);           // a copy is a new member of the physics world
    void ActiveChanged(bool active) override;  // joins or leaves the physics world's awake list
    void TransformMoved() override;            // goes on the physics world's list of what moved
    void Departed() override;                  // leaves the physics world's list of every collider

private:
    friend class ColliderTable;
    static constexpr std::uint32_t kLeftTable = 0xffffffffu;  // destroyed: in the list no more
    // Place in the physics world's list of every collider (the awake list keeps 32-bit places too).
    // Four bytes, so a capsule's fields end within 80 bytes: a sphere and a capsule then share one
    // run of memory, side by side, and a sync reads a member's two as one stream.
    std::uint32_t tableIndex_ = 0;
};

}  // namespace engine
