#pragma once

#include <deque>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Transform.h>

#include "KelvoStandardUtils/Scripts/Core/PoolDictionary.h"
#include "KelvoStandardUtils/Scripts/Core/Singleton.h"

namespace KelvoStandardUtils::Scripts::Core {

// PoolManager: recycles scene objects by the class of a component on them. Instantiate<T> hands
// out a T on an active object, reusing the longest-waiting inactive one before it copies the
// template; Destroy<T> deactivates the object and puts it at the back of the waiting line. After
// warm-up a crowd that grows and shrinks creates and destroys no objects at all.
//
// The pool keeps objects by class, not by template: the template matters only when nothing of
// that class waits. Objects destroyed behind its back (their level unloaded) stay listed as
// empty entries until a cleaning pass, which runs whenever one stands first in line, so a
// destroyed object is never handed out. The maps are filled by code only; a data file sets none.
//
// Copies can also be made ahead of need (PrepareCopy: a level's first members while the result
// screen shows), inactive under a holder object: an Instantiate<T> that finds nothing of T waiting
// takes the oldest one made of its template, moved to the scene's root as a fresh copy would
// stand, instead of copying in its own frame. They are taken only in the order they were made,
// so they go out in the creation order copies made on the spot would have had.
class PoolManager : public Singleton<PoolManager> {
public:
    template <class T>
    T* Instantiate(const engine::GameObject& prefab);  // null only when prefab carries no T (error)
    template <class T>
    void Destroy(T& poolObject);
    template <class T>
    void PrePool(const engine::GameObject& prefab, int count, engine::Transform* parent = nullptr,
                 const std::function<void(T&, int)>& action = {});
    void CleanGhostsInPools();

    // A copy of `prefab` made now under `holder` (an inactive object) for a later Instantiate<T>;
    // false, with nothing kept, when the copy carries no T.
    template <class T>
    bool PrepareCopy(const engine::GameObject& prefab, engine::Transform& holder);
    void DropPrepared();  // copies not taken yet are destroyed

    PoolDictionary activePool;   // per class, handed out and not yet returned
    PoolDictionary passivePool;  // per class, inactive and waiting; front = longest waiting

    // How many objects the pool has copied from templates since it was made: after warm-up a
    // steady game adds none (the crowd benchmark counts them).
    long long createdCount() const { return _createdCount; }

private:
    using Pick = std::function<engine::Component*(engine::GameObject&)>;
    engine::Component* Take(std::type_index type, const engine::GameObject& prefab, const Pick& pick);
    void Return(std::type_index type, engine::Component& poolObject);
    bool Prepare(std::type_index type, const engine::GameObject& prefab, engine::Transform& holder,
                 const Pick& pick);
    engine::GameObject* TakePrepared(std::type_index type, const engine::GameObject& prefab);
    static void CleanList(PoolLine& list, const char* message);

    long long _createdCount = 0;
    struct Prepared {
        std::type_index type;
        const engine::GameObject* prefab;
        engine::Ref<engine::Component> component;
    };
    std::deque<Prepared> _prepared;  // oldest first
};

template <class T>
T* PoolManager::Instantiate(const engine::GameObject& prefab) {
    const Pick pick = [](engine::GameObject& object) -> engine::Component* {
        return object.GetComponent<T>();
    };
    return static_cast<T*>(Take(std::type_index(typeid(T)), prefab, pick));
}

template <class T>
bool PoolManager::PrepareCopy(const engine::GameObject& prefab, engine::Transform& holder) {
    const Pick pick = [](engine::GameObject& object) -> engine::Component* {
        return object.GetComponent<T>();
    };
    return Prepare(std::type_index(typeid(T)), prefab, holder, pick);
}

template <class T>
void PoolManager::Destroy(T& poolObject) {
    Return(std::type_index(typeid(T)), poolObject);
}

template <class T>
void PoolManager::PrePool(const engine::GameObject& prefab, int count, engine::Transform* parent,
                          const std::function<void(T&, int)>& action) {
    std::vector<engine::Ref<T>> made;
    for (int i = 0; i < count; ++i) {
        T* object = Instantiate<T>(prefab);
        if (!object) break;
        if (parent) object->transform().SetParent(parent, true);
        if (action) action(*object, i);
        made.emplace_back(object);
    }
    for (engine::Ref<T>& object : made)
        if (object) Destroy<T>(*object);
    made.clear();
}

}  // namespace KelvoStandardUtils::Scripts::Core
