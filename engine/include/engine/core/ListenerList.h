#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Fields.h"

// ListenerList<Args...>: an event the game raises with arguments, and the receivers it calls.
// AddListener(receiver, &Class::Method) appends; RemoveListener removes every entry of that
// pairing; Invoke calls, in order, first the calls set in data files (target object + operation
// name, through Behaviour::CallInvokable, without the arguments), then the listeners added at
// run time. Invoke works on a snapshot: listeners added or removed meanwhile count from the next
// Invoke. Listeners whose object has been destroyed are skipped.
namespace engine {

void InvokePersistentCall(const PersistentCall& call);  // World.cpp

template <class... Args>
class ListenerList {
public:
    ListenerList() = default;
    // A copy (Instantiate) keeps the data-file calls, not the listeners added at run time.
    ListenerList(const ListenerList& other) : persistent_(other.persistent_) {}
    ListenerList& operator=(const ListenerList& other) {
        persistent_ = other.persistent_;
        listeners_.clear();
        return *this;
    }

    template <class T>
    void AddListener(T* receiver, void (T::*method)(Args...)) {
        listeners_.push_back(Binding<Args...>::Of(receiver, method));
    }
    template <class T>
    void RemoveListener(T* receiver, void (T::*method)(Args...)) {
        const auto probe = Binding<Args...>::Of(receiver, method);
        std::erase_if(listeners_, [&](const Binding<Args...>& b) { return b.SameAs(probe); });
    }
    void RemoveAllListeners() { listeners_.clear(); }

    void Invoke(Args... args) const {
        const std::vector<PersistentCall> calls = persistent_;
        const std::vector<Binding<Args...>> snapshot = listeners_;
        for (const auto& call : calls)
            InvokePersistentCall(call);
        for (const auto& listener : snapshot)
            listener(args...);
    }

    std::size_t listenerCount() const { return listeners_.size(); }
    std::vector<PersistentCall>& persistentCalls() { return persistent_; }

private:
    std::vector<PersistentCall> persistent_;
    std::vector<Binding<Args...>> listeners_;
};

}  // namespace engine
