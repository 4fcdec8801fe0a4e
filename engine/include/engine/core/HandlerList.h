#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/core/Binding.h"

// HandlerList<Kind>: an ordered multicast list of parameterless member functions, each bound to
// its object. Adding appends, even a binding already present (it then runs twice); Remove takes
// out the last equal binding, if any; Invoke runs the bindings in the order added, each once, and
// works on a snapshot, so changes made by a handler take effect from the next Invoke. An empty
// list invokes nothing. `Kind` only makes lists of different purposes distinct types:
//
//   struct GameStateKind;  using GameStateHandler = engine::HandlerList<GameStateKind>;
namespace engine {

template <class Kind>
class HandlerList {
public:
    template <class T>
    void Add(T* receiver, void (T::*method)()) {
        bindings_.push_back(Binding<>::Of(receiver, method));
    }
    template <class T>
    void Remove(T* receiver, void (T::*method)()) {
        const Binding<> probe = Binding<>::Of(receiver, method);
        for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
            if (it->SameAs(probe)) {
                bindings_.erase(std::next(it).base());
                return;
            }
        }
    }
    void Invoke() const {
        const std::vector<Binding<>> snapshot = bindings_;
        for (const auto& binding : snapshot)
            binding();
    }
    bool empty() const { return bindings_.empty(); }
    std::size_t size() const { return bindings_.size(); }
    void Clear() { bindings_.clear(); }

private:
    std::vector<Binding<>> bindings_;
};

}  // namespace engine
