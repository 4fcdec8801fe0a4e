#include <algorithm>
#include <exception>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "physics/PhysicsContacts.h"
#include "physics/PhysicsWorld.h"

// The begin-contact half of the physics step (the other half, Sync, is in PhysicsWorld.cpp).
namespace engine {
namespace {

Collider* Resolve(std::uint64_t key) {
    const ObjectHandle h{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
    return static_cast<Collider*>(Object::Resolve(h));
}

// Every enabled behaviour of `object`, while the object stays active; a hook may switch it off.
void TellObject(GameObject& object, Collider& other) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size() && object.activeInHierarchy(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components[i].get());
        if (!b || !b->enabled()) continue;
        try {
            b->OnTriggerEnter(other);
        } catch (const std::exception& e) {
            Console::LogError(e.what());
        } catch (...) {
            Console::LogError("unknown exception in OnTriggerEnter");
        }
    }
}

// The collider's own object, and its body's object when the body sits higher up.
void TellSide(Collider& self, Collider& other) {
    GameObject& object = self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    Ref<GameObject> bodyObject(body && &body->gameObject() != &object ? &body->gameObject() : nullptr);
    TellObject(object, other);
    if (GameObject* o = bodyObject.Get()) TellObject(*o, other);
}

}  // namespace

void PhysicsWorld::FixedStep() {
    Sync();
    FindContacts();
    TellBegun();
}

void PhysicsWorld::FindContacts() {
    touching_.clear();
    grid_.ForEachCandidatePair([this](std::uint32_t i, std::uint32_t j) {
        const Proxy& p = proxies_[i];
        const Proxy& q = proxies_[j];
        if (!(p.trigger || q.trigger) || !(p.hasBody || q.hasBody)) return;
        if (p.collider == q.collider || !BoundsOverlap(bounds_[i], bounds_[j])) return;
        if (!ShapesTouch(p.shape, q.shape)) return;
        if (p.key < q.key)
            touching_.push_back({p.key, q.key, i, j});
        else
            touching_.push_back({q.key, p.key, j, i});
    });
    std::sort(touching_.begin(), touching_.end());
    begun_.clear();
    std::set_difference(touching_.begin(), touching_.end(), touchedBefore_.begin(), touchedBefore_.end(),
                        std::back_inserter(begun_));
    std::swap(touching_, touchedBefore_);
    // Told in the order the colliders were made, so a run repeats exactly.
    std::sort(begun_.begin(), begun_.end(), [](const Contact& x, const Contact& y) {
        const auto lx = std::minmax(x.first, x.second), ly = std::minmax(y.first, y.second);
        return lx < ly;
    });
}

// Both sides of a pair hear of it if both colliders still take part when its turn comes — so a
// side that removes itself in its hook still lets the other side know — but a collider switched
// off by an earlier pair's hook begins nothing more in this step.
void PhysicsWorld::TellBegun() {
    for (const Contact& c : begun_) {
        // The side of the collider made first hears first.
        const std::uint64_t firstKey = c.first < c.second ? c.a : c.b;
        const std::uint64_t secondKey = c.first < c.second ? c.b : c.a;
        Collider* a = Resolve(firstKey);
        Collider* b = Resolve(secondKey);
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        TellSide(*a, *b);
        a = Resolve(firstKey);
        b = Resolve(secondKey);
        if (a && b) TellSide(*b, *a);
    }
}

}  // namespace engine
