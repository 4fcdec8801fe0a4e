#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"

// Binding<Args...>: one receiver object bound to one of its member functions — the element of
// ListenerList and HandlerList. Two bindings are equal when receiver and member function are the
// same. A receiver that is an engine Object is watched: once it is destroyed the binding is dead
// and lists skip it instead of calling into freed memory.
namespace engine {

template <class... Args>
class Binding {
public:
    template <class T>
    static Binding Of(T* receiver, void (T::*method)(Args...)) {
        Binding b;
        b.receiver_ = receiver;
        b.key_ = typeid(T).name();
        b.key_.append(reinterpret_cast<const char*>(&method), sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) b.handle_ = static_cast<Object*>(receiver)->handle();
        b.call_ = [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); };
        return b;
    }

    bool SameAs(const Binding& other) const { return receiver_ == other.receiver_ && key_ == other.key_; }
    bool alive() const { return handle_.slot == 0 || Object::IsAlive(handle_); }
    void operator()(Args... args) const {
        if (alive()) call_(std::forward<Args>(args)...);
    }

private:
    const void* receiver_ = nullptr;
    std::string key_;      // receiver class + the member pointer's bytes
    ObjectHandle handle_;  // slot 0 when the receiver is not an engine Object
    std::function<void(Args...)> call_;
};

}  // namespace engine
