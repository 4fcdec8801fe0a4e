/*
 * Builds game objects and keeps each one's component list and transform consistent. The transform
 * sits at index 0 of components_ from creation on, and ReplaceTransform swaps it in that same
 * place. Changes that matter to a running game are passed to the current World, which registers
 * components and refreshes the active state.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "core/Prefetch.h"
#include "core/Slabs.h"
#include "core/WorldInternals.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Copies only the object's own settings. The scene, transform and components are not taken over,
// so whoever copies must supply them; the Object base gives the copy a handle of its own.
GameObject::GameObject(const GameObject& other)
    : Object(other),
      name_(other.name_),
      tag_(other.tag_),
      layer_(other.layer_),
      activeSelf_(other.activeSelf_) {}

GameObject::~GameObject() = default;

void* GameObject::operator new(std::size_t size) {
    return slabs::Allocate(size);
}

void GameObject::operator delete(void* pointer, std::size_t size) noexcept {
    slabs::Free(pointer, size);
}

GameObject& GameObject::Create(std::string name, Scene* scene) {
    World& world = World::Current();
    Scene& into = scene ? *scene : world.loadedScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& object = *owned;
    object.scene_ = &into;
    // The scene owns the object from here on; `object` stays valid because only the pointer moves.
    into.Add(std::move(owned));
    auto transform = std::make_unique<Transform>();
    // Set before AttachTo, which reads the owner's transform.
    object.transform_ = transform.get();
    transform->AttachTo(object);
    object.components_.push_back(std::move(transform));
    // In a scene that isn't running, neither the registration nor the refresh is done here.
    if (into.running()) {
        world.in_->Register(*object.transform_);
        world.in_->RefreshActive(object);
    }
    return object;
}

// Each stage reads what the one before it asked for: the list's address lies in the object, and
// the components' addresses lie in the list. Asked in that order, with time between, the reads
// find their memory already there.
void GameObject::Prefetch(Warm stage) const {
    switch (stage) {
        case Warm::Object:
            PrefetchBytes(this, sizeof(GameObject));
            break;
        case Warm::ComponentList:
            PrefetchBytes(components_.data(), components_.size() * sizeof(components_[0]));
            break;
        case Warm::Components:
            // The first four lines of each: its class, its switches, a behaviour's hook places and
            // the first of its own fields (a behaviour's base fills two).
            for (const auto& c : components_)
                PrefetchBytes(c.get(), 4 * kCacheLine);
            break;
    }
}

namespace {
std::uint64_t layers = 0;
}  // namespace

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    // One counter for all objects. Setting the layer an object already has doesn't count, so an
    // unchanged layersVersion() means no SetLayer call has changed a layer since.
    ++layers;
}

std::uint64_t GameObject::layersVersion() {
    return layers;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (scene_->running()) World::Current().in_->RefreshActive(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    // A transform never joins the end of the list; ownership moves to a Transform pointer and it
    // replaces the one at index 0.
    if (auto* transform = dynamic_cast<Transform*>(component.get())) {
        component.release();
        return ReplaceTransform(std::unique_ptr<Transform>(transform));
    }
    Component& added = *component;
    added.AttachTo(*this);
    components_.push_back(std::move(component));
    World::Current().in_->AttachComponent(*this, added);
    return added;
}

// A special transform (a screen rectangle) takes the plain one's place: same placement, parent,
// children and sibling position, so the hierarchy never sees two transforms on one object.
Transform& GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform& old = *transform_;
    Transform& fresh = *replacement;
    transform_ = &fresh;
    fresh.AttachTo(*this);
    // Every component caches its transform, so each must be re-aimed. Index 0 is skipped, being
    // the old transform itself.
    for (std::size_t i = 1; i < components_.size(); ++i)
        components_[i]->transform_ = &fresh;
    fresh.localPosition_ = old.localPosition_;
    fresh.localRotation_ = old.localRotation_;
    fresh.localScale_ = old.localScale_;
    fresh.parent_ = old.parent_;
    fresh.children_ = std::move(old.children_);
    for (Transform* child : fresh.children_)
        child->parent_ = &fresh;
    // Replaced in place to keep the sibling order: children A, old, B become A, fresh, B.
    if (fresh.parent_)
        std::replace(fresh.parent_->children_.begin(), fresh.parent_->children_.end(), &old, &fresh);
    // The old transform must hold no link to the family that now belongs to the fresh one when it
    // is destroyed below.
    old.parent_ = nullptr;
    old.children_.clear();
    fresh.dirty_ = false;  // so that marking it reaches the children it took over
    // Components that asked to hear moves have their flag set and would not add themselves again,
    // so the list has to come along.
    fresh.listeners_ = std::move(old.listeners_);
    fresh.Changed();
    World& world = World::Current();
    // Has to come before the assignment below, which destroys `old`.
    world.in_->Unregister(old);
    components_[0] = std::move(replacement);  // the old transform is gone from here on
    world.in_->AttachComponent(*this, fresh);
    return fresh;
}

// Climbs from the parent to the root, putting each name in front: Hand under Arm under Body gives
// "Body/Arm/Hand".
std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* p = transform_->parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

}  // namespace engine
