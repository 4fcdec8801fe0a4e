#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/gl/FlatBatch.h"
#include "platform/gl/LinePass.h"
#include "platform/gl/MeshPass.h"
#include "platform/gl/ScreenUIPass.h"
#include "platform/gl/TextureCache.h"
#include "platform/gl/WorldTextPass.h"

namespace engine {
class Camera;
}

// Renderer: one frame of the running World into the bound framebuffer — every enabled camera
// without a target texture, lowest depth first (each clears as its clear flags say, then draws
// opaque meshes, see-through meshes, lines and world text), then the screen UI over all of them.
// Cameras with a target texture are the engine's (Rendering.h) and are not drawn here.
namespace platform {

class Renderer {
public:
    bool Create(std::string& error);  // needs the GL context current
    void Render(glm::ivec2 size);

private:
    void DrawCamera(const engine::Camera& camera);

    FlatBatch batch_;
    TextureCache textures_;
    MeshPass meshes_;
    LinePass lines_{batch_};
    WorldTextPass texts_{batch_, textures_};
    ScreenUIPass ui_{batch_, textures_};
};

}  // namespace platform
