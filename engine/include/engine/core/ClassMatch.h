#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

// ClassMatch<T>: a component as a T, or nullptr, as dynamic_cast gives it, with the answer kept per
// concrete class. dynamic_cast walks the class's bases comparing type names here, so a Find over a
// level's thousands of components cost a string compare each, every frame; whether a class is a T
// never changes, so each class is asked once. A class the table has no room for is cast as before.
namespace engine {

template <class T>
class ClassMatch {
public:
    static T* Of(Component& component) {
        return Is(typeid(component), component) ? Cast(component) : nullptr;
    }

    // Whether components of class `type` are Ts; `sample`, one of them, is cast only the first time
    // the class is asked about, so a caller that keeps each component's class need not touch the
    // component at all to pass it over.
    static bool Is(const std::type_info& type, Component& sample) {
        std::size_t slot = (reinterpret_cast<std::uintptr_t>(&type) >> 4) & (kSlots - 1);
        for (std::size_t probes = 0; probes < kSlots; ++probes, slot = (slot + 1) & (kSlots - 1)) {
            Answer& answer = answers_[slot];
            if (!answer.type) answer = {&type, dynamic_cast<T*>(&sample) != nullptr};
            if (answer.type == &type) return answer.is;
        }
        return dynamic_cast<T*>(&sample) != nullptr;
    }

    // `component` as a T, once Is said it is one.
    static T* Cast(Component& component) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(&component);
        else
            return dynamic_cast<T*>(&component);  // an interface beside Component
    }

private:
    static constexpr std::size_t kSlots = 128;  // far more component classes than the game has
    struct Answer {
        const std::type_info* type = nullptr;
        bool is = false;
    };

    static inline Answer answers_[kSlots];
};

}  // namespace engine
