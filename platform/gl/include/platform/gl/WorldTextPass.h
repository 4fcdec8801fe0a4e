#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine

// WorldTextPass: the TextMeshes a camera sees, laid out by the engine (TextLayout.h) in the
// object's x-y plane and drawn from the glyph atlas, depth-tested without writing depth.
namespace platform {

class FlatBatch;
class TextureCache;

class WorldTextPass {
public:
    WorldTextPass(FlatBatch& batch, TextureCache& textures) : batch_(batch), textures_(textures) {}
    void Draw(const engine::Camera& camera, const glm::mat4& viewProjection);

private:
    void AddText(const engine::TextMesh& text, const engine::Camera& camera);

    FlatBatch& batch_;
    TextureCache& textures_;
};

}  // namespace platform
