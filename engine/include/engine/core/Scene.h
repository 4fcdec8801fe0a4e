#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Scene: the objects of one loaded data file (or made at run time), in creation order. The World
// runs two scenes at a time — the loaded scene and the persistent objects — and keeps object
// templates in scenes of their own that never run (their objects are never active in the hierarchy).
namespace engine {

class GameObject;

class Scene {
public:
    enum class Kind { Running, Template };

    Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool running() const { return kind_ == Kind::Running; }

    const std::vector<std::unique_ptr<GameObject>>& objects() const;  // creation order
    // The places the list keeps, empty ones included: never more than twice the objects, plus one.
    std::size_t places() const { return objects_.size(); }
    std::vector<GameObject*> rootObjects() const;
    // The object at a path of names from the root ("Canvas/MainMenuPanel"), or nullptr.
    GameObject* FindObject(std::string_view path) const;

private:
    friend class GameObject;
    friend class World;
    // An object joins at the end and leaves in O(1): its place is emptied and the empty places
    // are closed at the next read of the whole list (a crowd leaves hundreds in one frame), or
    // when an object joins once they are half the list.
    void Add(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Take(GameObject& object);
    void Compact() const;

    std::string name_;
    Kind kind_;
    mutable std::vector<std::unique_ptr<GameObject>> objects_;  // null: taken, closed by Compact
    mutable std::size_t holes_ = 0;
};

}  // namespace engine
