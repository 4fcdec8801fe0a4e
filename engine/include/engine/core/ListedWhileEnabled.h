#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CreationOrder.h"

// ListedWhileEnabled<T>: the base of the behaviours the engine reads as one list a frame (cameras,
// mesh and line renderers, world texts). A T is on its class's list from its OnEnable to its
// OnDisable (or its destruction, whichever comes first), and allEnabled() reads the list in
// creation order — every enabled T on an object active in the hierarchy. Derive through
// Script<T, ListedWhileEnabled<T>>; a T that overrides OnEnable or OnDisable calls these too.
// The members are defined in engine/src/core/EnabledList.h, and each T's source instantiates them.
namespace engine {

template <class T>
class EnabledList;

template <class T>
class ListedWhileEnabled : public Behaviour {
public:
    static std::vector<T*> allEnabled();
    // The same list into `out` (emptied first), so a reader that keeps its vector allocates nothing.
    static void allEnabledInto(std::vector<T*>& out);
    // The first enabled T (creation order) for which `predicate` holds, or nullptr.
    static T* FirstEnabled(bool (*predicate)(const T&));

    void OnEnable() override;
    void OnDisable() override;

protected:
    ListedWhileEnabled() = default;
    ListedWhileEnabled(const ListedWhileEnabled&) = default;  // a copy has its own, later order
    ~ListedWhileEnabled() override;

private:
    static EnabledList<T>& List();

    CreationOrder creationOrder_;  // the list's key: fixed, so it also finds this entry again
    std::uint32_t listPlace_ = 0;  // where the entry stood when last seen (EnabledList.h)
};

}  // namespace engine
