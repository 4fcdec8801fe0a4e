#include "engine/start/EngineStart.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Console.h"
#include "engine/data/AssetStore.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Rendering.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TerminalText.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/EventSystem.h"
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
        std::unique_ptr<Object> asset(read(file, error).release());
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
    static const bool registered = [] {
        // The console sits below text; from here on a terminal shows its lines' markup as colour.
        Console::SetTerminalMarkup(&RichTextForTerminal);
        RegisterComponents();
        RegisterPhysicsComponents();
        RegisterAnimationComponents();
        RegisterUIComponents();
        RegisterAudioComponents();
        RegisterAssetLoaders();
        return true;
    }();
    (void)registered;
}

// The World steps its systems in the order they were added, within each frame step. Only the
// order inside one step matters; the comments say which step a system takes part in.
void StartEngine(World& world, EngineSystems systems) {
    // Before anything below: a system may read data files while installed, and the first scene
    // needs every class registered.
    RegisterEngineComponents();
    // Step 3, the fixed steps. Physics is the only system there; first, so that a query made
    // before the first frame finds the world it will step.
    InstallPhysics(world);
    // Step 9: cameras draw into their target textures before a window (added by its AttachTo,
    // after this) draws the screen, so a render texture on a screen Image shows this frame's lines.
    if (systems == EngineSystems::Default) InstallRendering(world);
    // Step 7, in this order: UI events first, so a button clicked this frame has run its
    // listeners (a click sound played, a panel tweened) before audio and animation step.
    EventSystem::Install(world);
    // Audio next: a sound started by a click is handed to the output in the frame of the click.
    // Without an output (none set yet, or no device) every source still plays and ends silently.
    InstallAudio(world);
    // Animation last, where it always ran: a tween made by a click waits for the next frame
    // anyway, and a tween's completion that plays a sound is heard from the following frame.
    InstallAnimation(world);
}

}  // namespace engine
