#pragma once

#include "engine/core/Script.h"
#include "engine/physics/Collider.h"

// SphereCollider: a ball around `center`. A sphere stays a sphere under non-uniform scale: its
// world radius is `radius` times the largest magnitude of the object's three lossyScale axes, so
// it always encloses the shape the scaled mesh would have.
namespace engine {

class SphereCollider : public Script<SphereCollider, Collider> {
public:
    float radius = 0.5f;  // local units; a negative value is read as its magnitude

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("radius", radius);
    }

    Shape shape() const override { return Shape::Sphere; }
};

}  // namespace engine
