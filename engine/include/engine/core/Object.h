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

    // True while the object with this handle still exists (it may be pending destruction).
    static bool IsAlive(ObjectHandle handle);
    // The live object in that slot, or nullptr.
    static Object* Resolve(ObjectHandle handle);

protected:
    Object();
    Object(const Object&);  // a copy is a new object: it takes a new slot
    Object& operator=(const Object&) = delete;

private:
    ObjectHandle handle_;
};

}  // namespace engine
