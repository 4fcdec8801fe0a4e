/*
 * Builds game objects and ties them to their scene, components and World. The scene's list owns
 * each object made by Create, the object owns its components, and the Transform is the first of
 * these. The World is told of a new object or an activity change only while the scene runs.
 */
#include "engine/GameObject.h"

#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Scene, components and transform_ are not copied; whoever copies must supply them.
GameObject::GameObject(const GameObject& other)
    : Object(other),
      name_(other.name_),
      tag_(other.tag_),
      layer_(other.layer_),
      activeSelf_(other.activeSelf_) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Scene* scene) {
    World& world = World::Current();
    Scene& into = scene ? *scene : world.loadedScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& object = *owned;
    object.scene_ = &into;
    into.objects_.push_back(std::move(owned));
    auto transform = std::make_unique<Transform>();
    object.transform_ = transform.get();
    transform->gameObject_ = &object;
    object.components_.push_back(std::move(transform));
    if (into.running()) {
        world.Register(*object.transform_);
        world.RefreshActive(object);
    }
    return object;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (scene_->running()) World::Current().RefreshActive(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The owner is set before AttachComponent, which gets a component that already knows its
    // object.
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    World::Current().AttachComponent(*this, added);
    return added;
}

std::string GameObject::Path() const {
    std::string path = name_;
    // Walks upwards, prepending: "C" under "B" under "A" gives "A/B/C".
    for (const Transform* p = transform_->parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

}  // namespace engine
