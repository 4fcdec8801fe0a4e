#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::~Scene() {
    // Children are destroyed with the scene in any order; cut the hierarchy first so no
    // transform reaches a sibling that is already gone.
    for (auto& object : objects_) {
        Transform& t = object->transform();
        t.parent_ = nullptr;
        t.children_.clear();
    }
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (!object->transform().parent()) roots.push_back(object.get());
    return roots;
}

GameObject* Scene::FindObject(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : rootObjects()) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
