#include <algorithm>
#include <array>
#include <exception>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "physics/PhysicsContacts.h"
#include "physics/PhysicsWorld.h"

// The begin-contact half of the physics step (the other half, Sync, is in PhysicsWorld.cpp).
namespace engine {
namespace {

Object* Resolve(std::uint64_t key) {
    const ObjectHandle h{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
    return Object::Resolve(h);
}

Collider* ResolveCollider(std::uint64_t key) {
    return static_cast<Collider*>(Resolve(key));
}

// Every enabled behaviour of `object`, while the object stays active; a hook may switch it off.
void TellObject(GameObject& object, Collider& other) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size() && object.activeInHierarchy(); ++i) {
        Behaviour* b = components[i]->AsBehaviour();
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
void TellSide(Collider& self, std::uint64_t bodyKey, Collider& other) {
    GameObject& object = self.gameObject();
    auto* body = static_cast<Rigidbody*>(bodyKey ? Resolve(bodyKey) : nullptr);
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
    std::array<unsigned, Layers::kCount> touches;
    for (int layer = 0; layer < Layers::kCount; ++layer)
        touches[layer] = Physics::LayerCollisionMask(layer);
    begun_.clear();
    if (pairsGathering_ == gatherings_ && pairsMatrix_ == touches) return;  // touchedBefore_ stands
    pairsGathering_ = gatherings_;
    pairsMatrix_ = touches;
    touching_.clear();
    const auto pair = [this](std::uint32_t i, std::uint32_t j) {
        const PairFlags& p = flags_[i];
        const PairFlags& q = flags_[j];
        if (!(p.trigger || q.trigger) || (p.bodyKey | q.bodyKey) == 0) return;
        // Colliders of one body are one thing: they never touch each other.
        if (p.bodyKey == q.bodyKey) return;
        if (!BoundsOverlap(bounds_[i], bounds_[j])) return;
        const ColliderEntry& a = *proxies_[i].entry;
        const ColliderEntry& b = *proxies_[j].entry;
        if (!ShapesTouch(a.shape, b.shape)) return;
        if (a.key < b.key)
            touching_.push_back({a.key, b.key, i, j, p.bodyKey, q.bodyKey});
        else
            touching_.push_back({b.key, a.key, j, i, q.bodyKey, p.bodyKey});
    };
    grid_.ForEachCandidatePair(touches, [&](std::uint32_t g, std::uint32_t h) {
        const Group& a = groups_[g];
        const Group& b = groups_[h];
        if (!BoundsOverlap(groupBounds_[g], groupBounds_[h])) return;
        for (std::uint32_t i = a.first; i < a.first + a.count; ++i)
            for (std::uint32_t j = b.first; j < b.first + b.count; ++j)
                pair(i, j);
    });
    std::sort(touching_.begin(), touching_.end());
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
        // Everything is read from the contact itself: a hook may make colliders or cast a ray, which
        // renews the proxies.
        const bool inOrder = c.first < c.second;
        const std::uint64_t firstKey = inOrder ? c.a : c.b, secondKey = inOrder ? c.b : c.a;
        const std::uint64_t firstBody = inOrder ? c.bodyA : c.bodyB, secondBody = inOrder ? c.bodyB : c.bodyA;
        Collider* a = ResolveCollider(firstKey);
        Collider* b = ResolveCollider(secondKey);
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        TellSide(*a, firstBody, *b);
        a = ResolveCollider(firstKey);
        b = ResolveCollider(secondKey);
        if (a && b) TellSide(*b, secondBody, *a);
    }
}

}  // namespace engine
