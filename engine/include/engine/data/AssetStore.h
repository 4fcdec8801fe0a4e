#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

// AssetStore: the World's loaded assets by asset path (relative to the assets folder, Paths.h).
// Object templates ("templates/Gate.json", "levels/level_01.json") are object trees kept in scenes
// of their own that never run; Instantiate copies them. Other kinds (images, sounds) come from
// loaders registered by file extension. Each asset is loaded once and lives as long as the World.
namespace engine {

class AssetStore {
public:
    // Makes an asset from a file; fills `error` and returns nullptr when the file is unusable.
    using Loader =
        std::function<std::unique_ptr<Object>(const std::filesystem::path& file, std::string& error)>;
    static void RegisterLoader(std::string extension, Loader loader);  // extension with its dot: ".png"
    // A named part of a loaded asset ("mixers/Effects.mixer#Master" is the mixer's group "Master"),
    // or nullptr when it has none of that name.
    using PartFinder = std::function<Object*(Object& asset, std::string_view part)>;
    static void RegisterPartFinder(std::string extension, PartFinder finder);

    AssetStore();
    ~AssetStore();

    // The root object of a template file, or nullptr with `error` set (file, object, field, what).
    GameObject* LoadTemplate(std::string_view assetPath, std::string* error = nullptr);
    // Any asset: templates for ".json", otherwise the loader of the extension; "path#part" is a
    // part of the asset (RegisterPartFinder).
    Object* Load(std::string_view assetPath, std::string* error = nullptr);
    // The asset path a loaded template's root came from; empty for any other object.
    std::string TemplatePath(const GameObject& root) const;
    // True when assetPath names an asset rather than an object inside the same file.
    static bool IsAssetPath(std::string_view text);

    // A template made by code (tests, tools): an empty root object in a scene that never runs.
    GameObject& CreateTemplate(std::string name);

private:
    Object* LoadPart(std::string_view assetPath, std::size_t hash, std::string* error);

    std::map<std::string, std::unique_ptr<Scene>, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> others_;
    std::set<std::string, std::less<>>
        loading_;  // templates being read, to refuse a file that includes itself
    std::vector<std::unique_ptr<Scene>> madeByCode_;
};

}  // namespace engine
