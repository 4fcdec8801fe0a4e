/*
 * Moves components between the waiting and in-use lines of their class. Take tries the waiting
 * line, then the copies made ahead, and only then copies the template; Return reverses the move.
 * The header's templates supply the class key, and a pick callback that finds the wanted component
 * on a new copy. Entries do not keep objects alive, so they are tested before use.
 */
#include "KelvoStandardUtils/Scripts/Core/PoolManager.h"

#include <algorithm>

#include <engine/core/Console.h>
#include <engine/core/World.h>

namespace KelvoStandardUtils::Scripts::Core {

engine::Component* PoolManager::Take(std::type_index type, const engine::GameObject& prefab,
                                     const Pick& pick) {
    PoolLine& waiting = passivePool[type];
    // Only the entry about to go out is tested. Cleaning may empty the line, hence the second look
    // at empty() below; it adds or removes no class, so this reference stays valid.
    if (!waiting.empty() && !waiting.front()) CleanGhostsInPools();
    if (waiting.empty()) {
        engine::GameObject* prepared = TakePrepared(type, prefab);
        engine::GameObject& copy = prepared ? *prepared : engine::Instantiate(prefab);
        if (!prepared) ++_createdCount;
        engine::Component* component = pick(copy);
        if (!component) {
            engine::Console::LogError("PoolManager.Instantiate(): template \"" + prefab.name() +
                                      "\" carries no component of the requested class; nothing handed out");
            engine::Destroy(copy);
            return nullptr;
        }
        // A new copy joins the empty line, so the steps below treat it like a recycled one.
        waiting.emplace_back(component);
    }
    engine::Component* object = waiting.front().Get();
    PoolLine& inUse = activePool[type];
    waiting.pop_front();
    // A gate takes hundreds from the line in one frame, each gone cold while it waited.
    engine::PrefetchAhead([&waiting](std::size_t d) -> const engine::Component* {
        // The front is already popped, so d = 1 means waiting[0], the next to go out.
        return d - 1 < waiting.size() ? waiting[d - 1].Get() : nullptr;
    });
    if (!object->gameObject().activeSelf()) object->gameObject().SetActive(true);
    inUse.emplace_back(object);
    return object;
}

void PoolManager::Return(std::type_index type, engine::Component& poolObject) {
    if (PoolLine* inUse = activePool.TryGetValue(type)) {
        // Members leave in roughly the order they came, so the search starts at the back.
        std::size_t at = inUse->size();
        // `at` is one past the candidate, so 0 can mean not found: a match at index 1 of 3 stops
        // at 2 and erases 1.
        while (at > 0 && !((*inUse)[at - 1] == &poolObject))
            --at;
        if (at > 0) {
            inUse->erase(at - 1);
            poolObject.gameObject().SetActive(false);
            passivePool[type].emplace_back(&poolObject);
            return;
        }
    }
    // An object returned twice also ends here, since its first return took it off the in-use line.
    engine::Destroy(poolObject.gameObject());
    engine::Console::LogWarning(
        "PoolManager.Destroy(): pool not contains poolObject. poolObject directly destroyed!");
}

bool PoolManager::Prepare(std::type_index type, const engine::GameObject& prefab, engine::Transform& holder,
                          const Pick& pick) {
    engine::GameObject& copy = engine::Instantiate(prefab, &holder);
    ++_createdCount;
    engine::Component* component = pick(copy);
    if (!component) {
        engine::Destroy(copy);
        return false;
    }
    // The template's address serves only as an identity to compare in TakePrepared; it is never
    // followed.
    _prepared.push_back({type, &prefab, engine::Ref<engine::Component>(component)});
    return true;
}

engine::GameObject* PoolManager::TakePrepared(std::type_index type, const engine::GameObject& prefab) {
    while (!_prepared.empty() && !_prepared.front().component)
        _prepared.pop_front();
    // Only the oldest copy is considered: with A then B prepared, a request for B gets null and
    // Take copies B on the spot.
    if (_prepared.empty() || _prepared.front().type != type || _prepared.front().prefab != &prefab)
        return nullptr;
    engine::GameObject& copy = _prepared.front().component->gameObject();
    _prepared.pop_front();
    // At the root, the copy wakes (when its template is active) as one made on the spot does.
    copy.transform().SetParent(nullptr, false);
    return &copy;
}

void PoolManager::DropPrepared() {
    for (Prepared& prepared : _prepared)
        if (prepared.component) engine::Destroy(prepared.component->gameObject());
    _prepared.clear();
}

void PoolManager::CleanGhostsInPools() {
    engine::Console::Log("PoolManager.CleanGhostsInPools: Cleaning pool STARTED!!");
    for (auto& entry : activePool)
        CleanList(entry.second, "PoolManager.CleanGhostsInPools: Cleaned in activePool");
    for (auto& entry : passivePool)
        CleanList(entry.second, "PoolManager.CleanGhostsInPools: Cleaned in passivePool");
    engine::Console::Log("PoolManager.CleanGhostsInPools: Cleaning pool FINISHED!!");
}

void PoolManager::CleanList(PoolLine& list, const char* message) {
    // Counted before the erase, which leaves nothing to count; the message is logged once per
    // ghost.
    const auto ghosts = std::count_if(list.begin(), list.end(), [](const auto& e) { return !e; });
    list.erase_if([](const engine::Ref<engine::Component>& e) { return !e; });
    for (long i = 0; i < ghosts; ++i)
        engine::Console::Log(message);
}

}  // namespace KelvoStandardUtils::Scripts::Core
