#pragma once

#include "engine/core/Component.h"
#include "engine/core/Script.h"

// Rigidbody: marks an object (with the colliders on it and below it) as a body. The engine does
// not simulate bodies — the game moves their transforms directly — but a body is what makes a
// trigger contact count: the contact step (Collider.h) reports a pair only when at least one of
// the two colliders has one (Collider::attachedRigidbody: on its object or an ancestor). The
// fields are kept as the data sets them.
namespace engine {

class Rigidbody : public Script<Rigidbody, Component> {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool isKinematic = false;  // kept as data: every body is moved by the game
    bool useGravity = true;    // kept as data: there is no gravity step

    template <class V>
    void Fields(V& v) {
        v("isKinematic", isKinematic);
        v("useGravity", useGravity);
    }

protected:
    void Departed() override;  // the colliders' bodies are found again

private:
    bool departed_ = false;
};

}  // namespace engine
