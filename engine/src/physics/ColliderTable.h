#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

// ColliderTable: every Collider that exists, in creation order, whatever scene it is in (templates
// included — the physics world skips what is not active). Colliders join in their constructors
// and leave in their destructors, so the physics world needs no hook into object lifetimes;
// version() changes with every join and leave, which is how the physics world knows its copy of
// the colliders is out of date. Main thread only.
namespace engine {

class ColliderTable {
public:
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
    // Every live collider in creation order (the places left by removed ones are closed first).
    static const std::vector<Collider*>& All();
    static std::uint64_t version();
};

}  // namespace engine
