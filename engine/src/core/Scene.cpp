#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::~Scene() {
    // Children are destroyed with the scene in any order; cut the hierarchy first so no
    // transform reaches a sibling that is already gone.
    for (auto& object : objects_) {
        if (!object) continue;
        Transform& t = object->transform();
        t.parent_ = nullptr;
        t.children_.clear();
    }
}

const std::vector<std::unique_ptr<GameObject>>& Scene::objects() const {
    Compact();
    return objects_;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (object && !object->transform().parent()) roots.push_back(object.get());
    return roots;
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    // Nothing may read the whole list for a long time (a game that only plays level after level):
    // its empty places must not pile up with every object that ever left.
    if (holes_ * 2 > objects_.size()) Compact();
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Take(GameObject& object) {
    auto taken = std::move(objects_[object.sceneIndex_]);
    ++holes_;
    return taken;
}

void Scene::Compact() const {
    if (holes_ == 0) return;
    std::erase(objects_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->sceneIndex_ = i;
    holes_ = 0;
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
