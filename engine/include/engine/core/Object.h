#pragma once

#include <cstdint>

// Object: the base of everything a Ref can point at (GameObject and every Component). Each
// object holds a slot in the engine's object table for as long as it lives; a Ref remembers the
// slot and its generation, so it reads empty once the object is gone. Objects are not copied by
// assignment; a copy (Instantiate) is a new object with a new slot.
namespace engine {

struct ObjectHandle {
    std::uint32_t slot = 0;        // 0 means "no object"
    std::uint32_t generation = 0;  // equals the slot's generation while its object lives

    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class Object {
public:
    virtual ~Object();

    ObjectHandle handle() const { return handle_; }

    // True while the object with this handle still exists (it may be pending destruction). Every
    // Ref read asks this, so it reads the object table's slots in place.
    static bool IsAlive(ObjectHandle handle) {
        return handle.slot != 0 && handle.slot < slotCount_ &&
               slots_[handle.slot].generation == handle.generation;
    }
    // The live object in that slot, or nullptr.
    static Object* Resolve(ObjectHandle handle) {
        return IsAlive(handle) ? slots_[handle.slot].object : nullptr;
    }

protected:
    Object();
    Object(const Object&);  // a copy is a new object: it takes a new slot
    Object& operator=(const Object&) = delete;

private:
    friend struct ObjectTable;
    friend class World;
    // Empties every Ref to this object now, while its memory stays until the destructor: a
    // destroyed tree leaves the running world at once and is freed over the frames after.
    void ReleaseHandle();
    // One place of the object table (Object.cpp): the live object and the generation it was given.
    struct TableSlot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    ObjectHandle handle_;
    // The table's slots as it last laid them out: plain values, so they read right from the
    // program's first instruction, before any static object is made.
    static inline const TableSlot* slots_ = nullptr;
    static inline std::uint32_t slotCount_ = 0;
};

}  // namespace engine
