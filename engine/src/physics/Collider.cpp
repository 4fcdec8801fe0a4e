/*
 * Keeps a collider's ColliderTable entry in step with its life: constructors join, the activity
 * and movement hooks update the entry, and departure or destruction leaves it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "physics/ColliderTable.h"

namespace engine {

Collider::Collider() {
    ColliderTable::Add(*this);
}

// tableIndex_ is not copied; Add gives the copy its own entry.
Collider::Collider(const Collider& other)
    : Component(other), enabled(other.enabled), isTrigger(other.isTrigger), center(other.center) {
    ColliderTable::Add(*this);
}

Collider::~Collider() {
    // After Departed the index no longer names an entry, so a second Remove must not run.
    if (tableIndex_ != kLeftTable) ColliderTable::Remove(*this);
}

void Collider::Departed() {
    ColliderTable::Remove(*this);
    tableIndex_ = kLeftTable;
}

void Collider::ActiveChanged(bool active) {
    if (active) HearMoves();
    ColliderTable::SetAwake(*this, active);
}

void Collider::TransformMoved() {
    ColliderTable::MarkMoved(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object, so the nearest body wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>()) return body;
    return nullptr;
}

bool Collider::isActiveAndEnabled() const {
    return enabled && gameObject().activeInHierarchy();
}

}  // namespace engine
