#include "engine/core/Object.h"

#include <vector>

namespace engine {

// The object table: slot i holds the live object and the generation it was given. Slot 0 is
// never used, so a default handle is always empty. Freed slots are reused with the generation
// bumped, which is what empties every Ref that still remembers the old object.
struct ObjectTable {
    using Slot = Object::TableSlot;
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;

    // Never destroyed: an object may be destroyed after static destruction began.
    static ObjectTable& Get() {
        static auto* t = new ObjectTable;
        return *t;
    }
    void Publish() {
        Object::slots_ = slots.data();
        Object::slotCount_ = static_cast<std::uint32_t>(slots.size());
    }
    ObjectHandle Acquire(Object* object) {
        std::uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
            Publish();
        }
        Slot& s = slots[slot];
        s.object = object;
        ++s.generation;
        return {slot, s.generation};
    }
};

namespace {

ObjectHandle Acquire(Object* object) {
    return ObjectTable::Get().Acquire(object);
}

}  // namespace

Object::Object() : handle_(Acquire(this)) {}

Object::Object(const Object&) : handle_(Acquire(this)) {}

Object::~Object() {
    ReleaseHandle();
}

void Object::ReleaseHandle() {
    if (handle_.slot == 0) return;
    ObjectTable& t = ObjectTable::Get();
    ObjectTable::Slot& s = t.slots[handle_.slot];
    s.object = nullptr;
    ++s.generation;
    t.freeSlots.push_back(handle_.slot);
    handle_ = {};
}

}  // namespace engine
