#pragma once

#include "engine/core/Script.h"
#include "engine/physics/Collider.h"

// CapsuleCollider: a cylinder with half-sphere ends along one local axis, `height` from end to end
// (ends included). Under scale it stays a capsule: the height scales with the object's lossyScale
// along `direction`, the radius with the larger magnitude of the two axes across it. A height
// shorter than twice the radius leaves a sphere of the radius.
namespace engine {

class CapsuleCollider : public Script<CapsuleCollider, Collider> {
public:
    float radius = 0.5f;  // local units; a negative value is read as its magnitude
    float height = 2.0f;  // local units, end to end; a negative value is read as its magnitude
    int direction = 1;    // the local axis the capsule lies along: 0 = X, 1 = Y, 2 = Z

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }

    Shape shape() const override { return Shape::Capsule; }
};

}  // namespace engine
