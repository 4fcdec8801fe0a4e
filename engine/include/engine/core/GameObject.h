#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ClassMatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// GameObject: a named thing in a scene. It owns its Transform (always its first component) and
// its other components, in the order they were added. Its Scene owns it. Hierarchy lives on the
// Transform; activity on the object: activeSelf is its own switch, activeInHierarchy is true when
// it and all its parents are active and it belongs to a running scene (template objects never are).
//
// Create objects with GameObject::Create (in the loaded scene) or Instantiate (copies of a template
// or an object); remove them with Destroy (World.h). Never delete one yourself.
namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    // A new active object at the root of `scene` (the loaded scene when null).
    static GameObject& Create(std::string name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;
    // Kept side by side like components (core/Slabs.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size) noexcept;

    // Identity
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }  // 0..31; names in Layers (Layers.h)
    void SetLayer(int layer);
    // Grows whenever any object's layer changes (the physics world keeps each collider's layer).
    static std::uint64_t layersVersion();
    Scene& scene() const { return *scene_; }

    // Activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating calls Awake (first time) and OnEnable on the components that become active, in
    // order, parents before children; deactivating calls OnDisable and stops their routines.
    void SetActive(bool active);

    // Components
    Transform& transform() const { return *transform_; }
    template <class T, class... Args>
    T& AddComponent(Args&&... args);  // Awake/OnEnable at once when active in the hierarchy
    // A component derived from Transform (RectTransform) replaces the object's Transform, keeping
    // its placement and hierarchy; Refs to the old Transform read empty afterwards.
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;  // first component of class T (or derived), or nullptr
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;  // this object first, then depth-first
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // A loop switching hundreds of objects gone cold on or off (a pool at a gate) waits on memory
    // one object after another. Called for the objects a few places ahead of the one being
    // switched, each stage asks for the next layer of what switching reads, found in what the
    // stage before fetched: the object, then its component list, then its components.
    enum class Warm { Object, ComponentList, Components };
    void Prefetch(Warm stage) const;

    // A readable path from the scene root: "Canvas/MainMenuPanel".
    std::string Path() const;

private:
    friend class Scene;
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    GameObject(const GameObject& other);  // identity only: name, tag, layer, activeSelf
    Transform& ReplaceTransform(std::unique_ptr<Transform> replacement);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // cached: activeSelf, parents active, scene running
    // Marked for the end of the frame: Destroy named this object or an object above it. Only a
    // named object is sure to go; one that leaves the marked tree before then stays, unmarked.
    bool destroyPending_ = false;
    bool destroyNamed_ = false;  // Destroy named this object itself
    bool destroyedNow_ = false;  // inside DestroyImmediate: never active again
    Scene* scene_ = nullptr;
    std::size_t sceneIndex_ = 0;      // place in its scene's object list
    Transform* transform_ = nullptr;  // == components_[0]
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    AddComponent(std::unique_ptr<Component>(std::move(component)));
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (T* t = ClassMatch<T>::Of(*c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (T* t = ClassMatch<T>::Of(*c)) found.push_back(t);
    return found;
}

// For a loop that switches the objects of a list of components on or off one by one: warms the
// objects one to four places ahead a stage each, so that each stage reads what the one before
// fetched. `ahead(d)` is the component d places ahead, or null past the end of the list.
template <class Ahead>
void PrefetchAhead(Ahead&& ahead) {
    if (const Component* c = ahead(4)) __builtin_prefetch(c);
    if (const Component* c = ahead(3)) c->gameObject().Prefetch(GameObject::Warm::Object);
    if (const Component* c = ahead(2)) c->gameObject().Prefetch(GameObject::Warm::ComponentList);
    if (const Component* c = ahead(1)) c->gameObject().Prefetch(GameObject::Warm::Components);
}

}  // namespace engine

#include "engine/core/Transform.h"

template <class T>
T* engine::GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform().children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}
