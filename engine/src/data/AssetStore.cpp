/*
 * Turns asset paths into objects and keeps what it loads, so asking again for the same path gives
 * the same pointer. Load chooses by extension: ".json" goes to LoadTemplate, a path with '#' to
 * LoadPart, which calls Load again for the whole asset, and the rest to a registered loader.
 * Loaders and part finders sit in tables shared by all stores, while loaded assets belong to one
 * store. Failures are not kept, so a later request tries again.
 */
#include "engine/data/AssetStore.h"

#include <map>

#include "data/SceneLoader.h"
#include "engine/data/Paths.h"

namespace engine {
namespace {

// Built on the first call, so a registration made while other globals are still being initialised
// finds a working table.
std::map<std::string, AssetStore::Loader, std::less<>>& loaders() {
    static std::map<std::string, AssetStore::Loader, std::less<>> l;
    return l;
}

std::map<std::string, AssetStore::PartFinder, std::less<>>& partFinders() {
    static std::map<std::string, AssetStore::PartFinder, std::less<>> f;
    return f;
}

// The extension of the file part: "mixers/Effects.mixer#Master" has ".mixer".
std::string Extension(std::string_view path) {
    path = path.substr(0, path.find('#'));
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has its dot at 2 and its
    // slash at 4, so it has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
    return std::string(path.substr(dot));
}

}  // namespace

void AssetStore::RegisterLoader(std::string extension, Loader loader) {
    // The key includes the dot, as Extension returns it; registering an extension again replaces
    // its loader.
    loaders()[extension] = std::move(loader);
}

void AssetStore::RegisterPartFinder(std::string extension, PartFinder finder) {
    partFinders()[extension] = std::move(finder);
}

AssetStore::AssetStore() = default;
AssetStore::~AssetStore() = default;

// Looks only at the extension, so a path can pass without the file existing.
bool AssetStore::IsAssetPath(std::string_view text) {
    const std::string ext = Extension(text);
    return ext == ".json" || loaders().contains(ext);
}

GameObject* AssetStore::LoadTemplate(std::string_view assetPath, std::string* error) {
    if (auto it = templates_.find(assetPath); it != templates_.end())
        return it->second->rootObjects().front();
    const std::string key(assetPath);
    if (loading_.contains(key)) {
        if (error) *error = key + ": the template refers to itself";
        return nullptr;
    }
    // The path stays marked while its scene loads. If template A leads to B and B back to A, the
    // second request for A ends in the error above instead of recursing without end.
    loading_.insert(key);
    SceneLoader loader(*this);
    auto scene = loader.LoadTemplate(assetPath);
    loading_.erase(key);
    if (!scene) {
        if (error) *error = loader.error();
        return nullptr;
    }
    GameObject* root = scene->rootObjects().front();
    templates_.emplace(key, std::move(scene));
    return root;
}

// Compares addresses, so only the root itself matches, not a child. Templates from CreateTemplate
// are not in this table and give an empty string.
std::string AssetStore::TemplatePath(const GameObject& root) const {
    for (const auto& [path, scene] : templates_)
        if (!scene->rootObjects().empty() && scene->rootObjects().front() == &root) return path;
    return {};
}

Object* AssetStore::Load(std::string_view assetPath, std::string* error) {
    const std::string ext = Extension(assetPath);
    if (ext == ".json") return LoadTemplate(assetPath, error);
    if (const auto hash = assetPath.find('#'); hash != std::string_view::npos)
        return LoadPart(assetPath, hash, error);
    if (auto it = others_.find(assetPath); it != others_.end()) return it->second.get();
    auto loader = loaders().find(ext);
    if (loader == loaders().end()) {
        if (error) *error = std::string(assetPath) + ": no loader for files of type \"" + ext + "\"";
        return nullptr;
    }
    const auto file = Paths::ResolveAsset(assetPath);
    if (file.empty()) {
        if (error) *error = std::string(assetPath) + ": asset paths stay inside the assets folder";
        return nullptr;
    }
    std::string why;
    auto asset = loader->second(file, why);
    if (!asset) {
        if (error) *error = std::string(assetPath) + ": " + why;
        return nullptr;
    }
    Object* raw = asset.get();
    others_.emplace(std::string(assetPath), std::move(asset));
    return raw;
}

// The scene takes a copy of the name first, because the next line moves the name into the object.
GameObject& AssetStore::CreateTemplate(std::string name) {
    madeByCode_.push_back(std::make_unique<Scene>(name, Scene::Kind::Template));
    return GameObject::Create(std::move(name), madeByCode_.back().get());
}

Object* AssetStore::LoadPart(std::string_view assetPath, std::size_t hash, std::string* error) {
    // The whole asset is kept under its path without the '#', so several parts of one file load it
    // once. "mixers/Effects.mixer#Master" loads "mixers/Effects.mixer" and asks the ".mixer"
    // finder for "Master".
    Object* whole = Load(assetPath.substr(0, hash), error);
    if (!whole) return nullptr;
    const std::string_view part = assetPath.substr(hash + 1);
    auto finder = partFinders().find(Extension(assetPath));
    Object* found = finder != partFinders().end() ? finder->second(*whole, part) : nullptr;
    if (!found && error)
        *error = std::string(assetPath) + ": the asset has no part named \"" + std::string(part) + "\"";
    return found;
}

}  // namespace engine
