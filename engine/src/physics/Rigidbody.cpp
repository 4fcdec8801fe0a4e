#include "engine/physics/Rigidbody.h"

#include "physics/ColliderTable.h"

namespace engine {

// Colliders keep whether they have a body; a body coming or going tells them to look again.
Rigidbody::Rigidbody() {
    ColliderTable::BodiesChanged();
}

Rigidbody::Rigidbody(const Rigidbody& other)
    : Script(other), isKinematic(other.isKinematic), useGravity(other.useGravity) {
    ColliderTable::BodiesChanged();
}

Rigidbody::~Rigidbody() {
    if (!departed_) ColliderTable::BodiesChanged();
}

void Rigidbody::Departed() {
    departed_ = true;
    ColliderTable::BodiesChanged();
}

}  // namespace engine
