#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/data/TemplateInstances.h"

// SceneLoader: builds the objects of one scene or template file, in two passes: first every
// object and component (so references can point anywhere in the file), then the fields. The
// result is a scene that does not run yet; the World starts it. On any error the partly built
// scene is thrown away and error() names file, object path, component and field.
//
// A reference names an object by its path in the file ("Crowd/Aura"), a component by path and
// class ("Crowd#CrowdManager": the first of that class), or the n-th of several of one class,
// from 0 ("Member#Animator[1]"). A component entry may say "enabled": false to leave a behaviour
// switched off, as an editor's checkbox would.
namespace engine {

class AssetStore;
class Component;
class GameObject;

class SceneLoader {
public:
    explicit SceneLoader(AssetStore& assets) : assets_(assets) {}

    std::unique_ptr<Scene> LoadScene(std::string_view assetPath);
    std::unique_ptr<Scene> LoadSceneText(std::string_view text, std::string_view fileName);
    // A template file holds one root object.
    std::unique_ptr<Scene> LoadTemplate(std::string_view assetPath);
    std::unique_ptr<Scene> LoadTemplateText(std::string_view text, std::string_view fileName);

    const std::string& error() const { return error_; }

    using ObjectIndex = std::unordered_map<std::string, GameObject*>;

    // A scene or level file beyond this is refused before it is parsed: the largest level of the
    // game is under 100 KB, and a parse holds several times the file's size in memory.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

private:
    struct Pending {
        Component* component;
        const nlohmann::json* fields;
        std::string where;  // "Canvas/Button > Button"
    };

    std::optional<std::string> ReadFile(std::string_view assetPath);
    void CheckFieldValues(const Pending& p);
    void IndexPath(const std::string& path, GameObject& object);
    std::unique_ptr<Scene> Build(const nlohmann::json& roots, std::string name);
    GameObject& BuildObject(const nlohmann::json& data, Scene& scene, GameObject* parent,
                            const std::string& path);
    // A template instance written out as the objects it stands for (TemplateInstances).
    const nlohmann::json& Instance(const nlohmann::json& data, const std::string& parentPath);
    void ReadTransform(const nlohmann::json& data, GameObject& object, const std::string& where);

    AssetStore& assets_;
    std::string file_;
    std::string error_;
    std::vector<Pending> pending_;
    ObjectIndex objectsByPath_;  // every object built by this load, by its path in the file
    Scene* scene_ = nullptr;
    TemplateInstances instances_;
    std::vector<std::unique_ptr<nlohmann::json>> expanded_;
};

}  // namespace engine
