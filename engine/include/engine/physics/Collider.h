#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

// Collider: the shape an object has for ray casts and, from the gameplay's contact step, for
// trigger contacts. A plain data component — nothing here moves the object. BoxCollider,
// SphereCollider and CapsuleCollider give the shape; the physics world (Physics.h) reads them at
// every fixed step and at the first query of a frame, placing the shape with the object's world
// position, rotation and lossyScale. `center` is local, so it moves, turns and scales with the object.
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
    // Looked up at each call: the pointer is valid for the caller's call only.
    Rigidbody* attachedRigidbody() const;

    // enabled, and the object active in the hierarchy of a running scene.
    bool isActiveAndEnabled() const;

protected:
    Collider();
    Collider(const Collider& other);  // a copy is a new member of the physics world

private:
    friend class ColliderTable;
    std::size_t tableIndex_ = 0;  // place in the physics world's list of every collider
};

}  // namespace engine
