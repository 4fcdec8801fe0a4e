#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

// The object table: slot i holds the live object and the generation it was given. Slot 0 is
// never used, so a default handle is always empty. Freed slots are reused with the generation
// bumped, which is what empties every Ref that still remembers the old object.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct Table {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;
};

Table& table() {
    static Table t;
    return t;
}

ObjectHandle Acquire(Object* object) {
    Table& t = table();
    std::uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[slot];
    s.object = object;
    ++s.generation;
    return {slot, s.generation};
}

}  // namespace

Object::Object() : handle_(Acquire(this)) {}

Object::Object(const Object&) : handle_(Acquire(this)) {}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[handle_.slot];
    s.object = nullptr;
    ++s.generation;
    t.freeSlots.push_back(handle_.slot);
}

bool Object::IsAlive(ObjectHandle handle) {
    if (handle.slot == 0) return false;
    const Table& t = table();
    return handle.slot < t.slots.size() && t.slots[handle.slot].generation == handle.generation;
}

Object* Object::Resolve(ObjectHandle handle) {
    return IsAlive(handle) ? table().slots[handle.slot].object : nullptr;
}

}  // namespace engine
