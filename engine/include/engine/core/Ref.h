#pragma once

#include <cassert>
#include <type_traits>

#include "engine/core/Object.h"

// Ref<T>: a non-owning handle to a GameObject or Component. It reads empty once its target is
// destroyed, so "has it been destroyed?" is written `if (!ref)`. Instantiate remaps a Ref that
// points inside the copied template to the matching copy; data files fill Refs by object path or
// asset path. Compare Refs with ==; two empty Refs are equal.
namespace engine {

template <class T>
class Ref {
public:
    using RefTarget = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), handle_(target ? AsObject(target)->handle() : ObjectHandle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return Object::IsAlive(handle_) ? target_ : nullptr; }  // nullptr once destroyed
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* t = Get();
        assert(t && "using an empty Ref: check it with `if (ref)` first");
        return t;
    }
    T& operator*() const { return *operator->(); }

    // Same target (or both empty / destroyed).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    // Another target settles it without the look-up, so searching a long list for one object is cheap.
    friend bool operator==(const Ref& a, const T* b) {
        return b ? a.target_ == b && a.Get() != nullptr : a.Get() == nullptr;
    }

    void Reset() { *this = Ref(); }

private:
    static const Object* AsObject(const T* t) { return static_cast<const Object*>(t); }

    T* target_ = nullptr;  // valid only while handle_ is alive
    ObjectHandle handle_;  // slot and generation of the target
};

}  // namespace engine
