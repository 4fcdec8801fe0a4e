#pragma once

#include <glm/glm.hpp>

#include "engine/core/Script.h"
#include "engine/physics/Collider.h"

// BoxCollider: an oriented box. It turns with the object's world rotation; `size` is multiplied
// axis by axis by the object's lossyScale (a negative scale mirrors the box onto itself), so a
// box under a rotated, non-uniformly scaled parent stays a box rather than the sheared shape the
// parent would make of it.
namespace engine {

class BoxCollider : public Script<BoxCollider, Collider> {
public:
    glm::vec3 size{1.0f};  // full edge lengths in local units; negative values are read as their magnitude

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("size", size);
    }

    Shape shape() const override { return Shape::Box; }
};

}  // namespace engine
