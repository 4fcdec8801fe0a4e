/*
 * Makes the engine's own component classes known by name and its asset loaders known by file
 * extension. RegisterEngineComponents is the one entry point: it runs the registrations of this
 * file and those of physics, animation and UI, and later calls do nothing.
 */
#include "engine/core/EngineComponents.h"

#include "engine/anim/Animation.h"
#include "engine/data/AssetStore.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/ScreenUI.h"

namespace engine {
namespace {

void RegisterComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<MeshFilter>("MeshFilter");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<TextMesh>("TextMesh");
}

// Wraps a reader whose errors begin with the file's path: the store names the asset already.
template <class Read>
AssetStore::Loader Loader(Read read) {
    return [read](const std::filesystem::path& file, std::string& error) {
        // Ownership passes from the reader's own asset type to a plain Object pointer; a null
        // result stays null.
        std::unique_ptr<Object> asset(read(file, error).release());
        // For the file "a/b.mat" the error "a/b.mat: bad value" becomes "bad value"; an error that
        // starts otherwise is left whole.
        const std::string prefix = file.string() + ": ";
        if (error.starts_with(prefix)) error.erase(0, prefix.size());
        return asset;
    };
}

void RegisterAssetLoaders() {
    AssetStore::RegisterLoader(".png", Loader(&Texture2D::LoadPNG));
    AssetStore::RegisterLoader(".rendertexture", Loader(&RenderTexture::LoadDescription));
    AssetStore::RegisterLoader(".mat", Loader(&Material::LoadDescription));
}

}  // namespace

void RegisterEngineComponents() {
    // A local static is initialised once, on the first call, so the lambda's registrations cannot
    // run twice.
    static const bool registered = [] {
        RegisterComponents();
        RegisterPhysicsComponents();
        RegisterAnimationComponents();
        RegisterUIComponents();
        RegisterAssetLoaders();
        return true;
    }();
    (void)registered;
}

}  // namespace engine
