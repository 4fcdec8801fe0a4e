/*
 * Draws TextMesh texts as textured quads in world space. For each enabled text on a layer in the
 * camera's culling mask, AddText lays out the string at a resolution that fits its size on screen
 * and queues a quad per glyph, then Draw flushes them before going on to the next text.
 */
#include "platform/gl/WorldTextPass.h"

#include <cmath>

#include "platform/gl/GL.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMesh.h"
#include "platform/gl/FlatBatch.h"
#include "platform/gl/TextureCache.h"

namespace platform {
namespace {

// How many screen pixels one unit of the text's plane covers where it stands, to pick a bitmap
// size that is neither blurred nor wasted.
float PixelsPerUnit(const engine::TextMesh& text, const engine::Camera& camera) {
    const engine::Transform& t = text.transform();
    const float scale = std::abs(t.lossyScale().y);
    // Half the height the camera sees at the text's distance. An orthographic size of 5, or a 90
    // degree field of view at depth 5, gives 5; with 1000 pixels and a scale of 2 that makes 2 *
    // 1000 / 10 = 200 pixels a unit. The floor of 0.01 keeps the depth from reaching zero and
    // spoiling the division.
    const float halfHeight =
        camera.orthographic
            ? camera.orthographicSize
            : std::tan(glm::radians(camera.fieldOfView) * 0.5f) *
                  std::max((camera.worldToCameraMatrix() * glm::vec4(t.position(), 1.0f)).z, 0.01f);
    return scale * static_cast<float>(camera.pixelHeight()) / (2.0f * halfHeight);
}

}  // namespace

void WorldTextPass::AddText(const engine::TextMesh& text, const engine::Camera& camera) {
    const engine::Font* font = engine::Font::Get(text.fontStyle);
    if (!font || text.text.empty()) return;
    engine::TextSettings settings;
    // A fontSize of 0.5 in a font whose line height is 1.25 at size 1 gives 0.4.
    settings.fontSize = text.fontSize / font->LineHeight(1.0f);  // fontSize is a line's height
    settings.pixelsPerUnit = PixelsPerUnit(text, camera);
    settings.color = text.color;
    settings.style = text.fontStyle;
    settings.alignment = text.anchor;
    settings.wrap = false;
    const engine::TextLayoutResult layout = engine::LayoutText(text.text, settings, engine::Rect{});
    const glm::vec2 texel =
        1.0f / glm::vec2(engine::GlyphAtlas::Shared().width(), engine::GlyphAtlas::Shared().height());
    const glm::mat4 model = text.transform().localToWorldMatrix();
    const auto at = [&](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)); };
    for (const engine::LaidOutGlyph& g : layout.glyphs) {
        const glm::vec4 color = FlatBatch::ToVec4(g.color);
        const glm::vec2 uv0 = g.texelMin * texel;  // top-left of the bitmap
        const glm::vec2 uv1 = g.texelMax * texel;
        batch_.Quad(
            {at(g.min.x, g.max.y), {uv0.x, uv0.y}, color}, {at(g.max.x, g.max.y), {uv1.x, uv0.y}, color},
            {at(g.max.x, g.min.y), {uv1.x, uv1.y}, color}, {at(g.min.x, g.min.y), {uv0.x, uv1.y}, color});
    }
}

void WorldTextPass::Draw(const engine::Camera& camera, const glm::mat4& viewProjection) {
    const std::vector<engine::TextMesh*> texts = engine::TextMesh::allEnabled();
    if (texts.empty()) return;
    glEnable(GL_BLEND);
    // If glyph quads wrote depth, their empty parts would hide texts behind them that are drawn
    // later. The depth test is left as it was, so nearer geometry can still cover a text.
    glDepthMask(GL_FALSE);
    // Texts aren't gathered into one flush because a later layout may grow the atlas: row 256 is v
    // = 0.5 at height 512 but 0.25 at 1024, so coordinates already queued would miss their glyphs.
    for (const engine::TextMesh* text : texts) {
        if (!(camera.cullingMask & engine::Layers::Mask(text->gameObject().layer()))) continue;
        AddText(*text, camera);
        // The layout may have added glyphs: upload the atlas as it is now, then draw.
        batch_.Flush(viewProjection, FlatMode::Coverage, textures_.GlyphAtlas());
    }
    // The next camera's depth clear has no effect unless writing is on again.
    glDepthMask(GL_TRUE);
}

}  // namespace platform
