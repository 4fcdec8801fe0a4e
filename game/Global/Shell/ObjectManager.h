#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>

#include "Global/Shell/LumoSingletonManager.h"

// ObjectManager: a pool of ready copies of object templates, handed out by tag. The game manager
// starts it on its first frame, which makes `size` inactive copies of each pool's template; spawning
// always reuses the copy handed out longest ago, in use or not, so nothing is created during play.
// With Active off it switches its own object off and keeps no pools.
//
// Problems in the scene's pool list are reported once at start, each with a warning naming the
// object: a second pool with a tag already used is left out, a pool without a template or with a
// size below 1 gets no copies. Spawning from a pool with no copies returns nothing, with a warning.
class ObjectManager : public LumoSingletonManager<ObjectManager> {
public:
    struct Pool {
        template <class V>
        void Fields(V& v) {
            v("tag", tag);
            v("prefab", prefab);
            v("size", size);
        }

        std::string tag;
        engine::Ref<engine::GameObject> prefab;
        int size = 1;
    };

    ObjectManager() = default;

    template <class V>
    void Fields(V& v) {
        v("pools", pools);
        v("isActive", isActive);
    }

    void AwakeObjectManager();  // nothing to do before the first frame
    void StartObjectManager();
    engine::GameObject* SpawnFromPool(const std::string& tag, const glm::vec3& position,
                                      const glm::quat& rotation);
    void DestoryFromPool(const std::string& tag, engine::GameObject& gameObject);
    void DeActivateAllObjectFromPool(const std::string& tag);

    bool Active() const { return isActive; }
    void Active(bool value) { isActive = value; }

    std::vector<Pool> pools;
    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDictionary;

private:
    std::deque<engine::Ref<engine::GameObject>>* FindQueue(const std::string& tag);
    void FillPool(const Pool& pool);
    void Warn(const std::string& what) const;

    bool isActive = true;
};
