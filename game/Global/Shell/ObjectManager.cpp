/*
 * Keeps a queue of ready-made copies for each tag, so spawning reuses objects instead of creating
 * them. StartObjectManager fills the queues and must run before the first spawn. A spawned copy
 * goes to the back of its queue rather than leaving it, so each pool works as a ring.
 */
#include "Global/Shell/ObjectManager.h"

#include <engine/core/Console.h>
#include <engine/core/World.h>

void ObjectManager::AwakeObjectManager() {}

void ObjectManager::StartObjectManager() {
    // Returns before any pool is built, so after a first start with isActive off, lookups warn and
    // find nothing.
    if (!isActive) {
        gameObject().SetActive(false);
        return;
    }
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        if (poolDictionary.contains(pool.tag)) {
            Warn("a second pool with tag \"" + pool.tag + "\" is left out; each tag names one pool");
            continue;
        }
        FillPool(pool);
    }
}

// With copies A, B and C, the first spawn returns A and leaves B, C, A. A fourth spawn returns A
// again, moved to the new place even if it is still in use.
engine::GameObject* ObjectManager::SpawnFromPool(const std::string& tag, const glm::vec3& position,
                                                 const glm::quat& rotation) {
    auto* queue = FindQueue(tag);
    if (!queue) return nullptr;
    // A copy destroyed by someone else is dropped from its queue rather than handed out.
    while (!queue->empty() && !queue->front())
        queue->pop_front();
    // Reached when the pool had no prefab or a size below 1, or when its copies have all been
    // destroyed.
    if (queue->empty()) {
        Warn("the pool with tag \"" + tag + "\" has no objects to spawn");
        return nullptr;
    }
    engine::GameObject* object = queue->front().Get();
    queue->pop_front();
    object->SetActive(true);
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    queue->push_back(object);
    return object;
}

void ObjectManager::DestoryFromPool(const std::string& tag, engine::GameObject& gameObject) {
    auto* queue = FindQueue(tag);
    if (!queue) return;
    // Only a copy held in this tag's queue is switched off; another object is left as it is,
    // without a warning. The copy keeps its place in the queue, since spawning never took it out
    // for good.
    for (const auto& pooled : *queue)
        if (pooled.Get() == &gameObject) {
            gameObject.SetActive(false);
            return;
        }
}

void ObjectManager::DeActivateAllObjectFromPool(const std::string& tag) {
    auto* queue = FindQueue(tag);
    if (!queue) return;
    for (const auto& pooled : *queue)
        if (pooled && pooled->activeInHierarchy()) pooled->SetActive(false);
}

std::deque<engine::Ref<engine::GameObject>>* ObjectManager::FindQueue(const std::string& tag) {
    auto it = poolDictionary.find(tag);
    // Uses find rather than the index operator, so asking for an unknown tag does not create an
    // empty pool.
    if (it != poolDictionary.end()) return &it->second;
    engine::Console::LogWarning("Pool with tag " + tag + "does not exist");
    return nullptr;
}

void ObjectManager::FillPool(const Pool& pool) {
    // The entry is made before the checks, so a pool that stays empty still claims its tag:
    // spawning reports it as empty rather than unknown, and a later pool with the same tag is left
    // out.
    auto& queue = poolDictionary[pool.tag];
    if (!pool.prefab) {
        Warn("the pool with tag \"" + pool.tag + "\" has no prefab; it stays empty");
        return;
    }
    // No return is needed here, because the loop below does not run for a size of 0 or less.
    if (pool.size < 1)
        Warn("the pool with tag \"" + pool.tag + "\" has size " + std::to_string(pool.size) +
             "; it stays empty (a pool needs at least 1)");
    for (int i = 0; i < pool.size; ++i) {
        engine::GameObject& copy = engine::Instantiate(*pool.prefab);
        copy.SetActive(false);
        queue.push_back(&copy);
    }
}

void ObjectManager::Warn(const std::string& what) const {
    engine::Console::LogWarning("ObjectManager on '" + gameObject().name() + "': " + what);
}
