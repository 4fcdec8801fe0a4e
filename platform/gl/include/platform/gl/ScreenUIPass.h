#pragma once

#include <glm/glm.hpp>

#include "engine/render/Rect.h"

namespace engine {
class Image;
class Text;
struct ScreenElement;
}  // namespace engine

// ScreenUIPass: the canvases over everything the cameras drew, in the engine's drawing order
// (ScreenUI.h), in screen pixels. Neighbouring plain images share one call; a picture or a text
// ends the run.
namespace platform {

class FlatBatch;
class TextureCache;

class ScreenUIPass {
public:
    ScreenUIPass(FlatBatch& batch, TextureCache& textures) : batch_(batch), textures_(textures) {}
    void Draw(glm::ivec2 screenSize);

private:
    void AddImage(const engine::Image& image, const engine::ScreenElement& element);
    void AddRoundedRect(const engine::Rect& rect, float radius, const glm::vec4& color);
    void DrawText(const engine::Text& text);

    FlatBatch& batch_;
    TextureCache& textures_;
    glm::mat4 projection_{1.0f};
};

}  // namespace platform
