/*
 * Paints the screen's texts and images in the order CollectScreenUI returns them, in pixels from
 * the bottom-left corner. Plain shapes gather in one batch across elements, while a text or a
 * sprite needs its own texture and mode, so the batch is flushed before and after it. Draw must
 * set projection_ first, since DrawText flushes with it.
 */
#include "platform/gl/ScreenUIPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include "platform/gl/GL.h"

#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenUI.h"
#include "engine/ui/Text.h"
#include "platform/gl/FlatBatch.h"
#include "platform/gl/TextureCache.h"

namespace platform {

namespace {

constexpr int kCornerSegments = 8;  // per quarter circle: smooth at phone sizes

}  // namespace

// A rounded rectangle as a fan around its centre: the outline walks the four quarter circles.
void ScreenUIPass::AddRoundedRect(const engine::Rect& r, float radius, const glm::vec4& color) {
    // A radius above half the shorter side would make the corner circles overlap: a 100 by 40
    // rectangle asked for 30 gets 20.
    radius = std::min({radius, r.width() / 2.0f, r.height() / 2.0f});
    const glm::vec2 centre = (r.min + r.max) / 2.0f;
    // Counter-clockwise from the top right, to match the quarter turn that index c adds to the
    // angle.
    const glm::vec2 corners[4] = {{r.max.x - radius, r.max.y - radius},
                                  {r.min.x + radius, r.max.y - radius},
                                  {r.min.x + radius, r.min.y + radius},
                                  {r.max.x - radius, r.min.y + radius}};
    std::vector<glm::vec2> outline;
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s <= kCornerSegments; ++s) {
            // With c = 1 and s = 4 this is 1.5 quarter turns, 135 degrees, the middle of the
            // top-left corner. Both ends of a quarter are included, which makes 9 points a corner
            // and 36 in all; the straight sides come from joining one corner's last point to the
            // next one's first.
            const float angle =
                (static_cast<float>(c) + static_cast<float>(s) / kCornerSegments) * 1.5707964f;
            outline.push_back(corners[c] + radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    const FlatVertex middle{{centre.x, centre.y, 0}, {0, 0}, color};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i];
        // The remainder closes the fan: point 35 joins back to point 0.
        const glm::vec2 b = outline[(i + 1) % outline.size()];
        batch_.Triangle(middle, {{a.x, a.y, 0}, {0, 0}, color}, {{b.x, b.y, 0}, {0, 0}, color});
    }
}

void ScreenUIPass::AddImage(const engine::Image& image, const engine::ScreenElement& element) {
    if (image.cornerRadius > 0.0f && !image.sprite && image.type == engine::ImageType::Simple) {
        // The smaller scale is used when the two differ: radius 8 at scale (2, 1) stays 8.
        const float radius = image.cornerRadius * std::min(element.scale.x, element.scale.y);
        AddRoundedRect(element.rect, radius, FlatBatch::ToVec4(image.drawColor()));
        return;
    }
    const engine::Image::Visible part = image.VisiblePart(element.rect);
    if (part.rect.width() <= 0.0f || part.rect.height() <= 0.0f) return;
    const glm::vec4 color = FlatBatch::ToVec4(image.drawColor());
    const engine::Rect& r = part.rect;
    const engine::Rect& uv = part.uv;
    batch_.Quad({{r.min.x, r.min.y, 0}, {uv.min.x, uv.min.y}, color},
                {{r.max.x, r.min.y, 0}, {uv.max.x, uv.min.y}, color},
                {{r.max.x, r.max.y, 0}, {uv.max.x, uv.max.y}, color},
                {{r.min.x, r.max.y, 0}, {uv.min.x, uv.max.y}, color});
}

void ScreenUIPass::DrawText(const engine::Text& text) {
    const engine::TextLayoutResult layout = text.LayoutOnScreen();
    const engine::GlyphAtlas& atlas = engine::GlyphAtlas::Shared();
    // Read after the layout, which can add glyphs and so change the atlas' height. With a width of
    // 512, texel 128 becomes 0.25.
    const glm::vec2 texel = 1.0f / glm::vec2(atlas.width(), atlas.height());
    for (const engine::LaidOutGlyph& g : layout.glyphs) {
        const glm::vec4 color = FlatBatch::ToVec4(g.color);
        const glm::vec2 uv0 = g.texelMin * texel;  // top-left of the bitmap
        const glm::vec2 uv1 = g.texelMax * texel;
        // Glyph bitmaps run from the top row down, so uv0.y goes with the quad's upper edge, the
        // reverse of AddImage.
        batch_.Quad(
            {{g.min.x, g.max.y, 0}, {uv0.x, uv0.y}, color}, {{g.max.x, g.max.y, 0}, {uv1.x, uv0.y}, color},
            {{g.max.x, g.min.y, 0}, {uv1.x, uv1.y}, color}, {{g.min.x, g.min.y, 0}, {uv0.x, uv1.y}, color});
    }
    batch_.Flush(projection_, FlatMode::Coverage, textures_.GlyphAtlas());
}

void ScreenUIPass::Draw(glm::ivec2 screenSize) {
    const std::vector<engine::ScreenElement> elements = engine::CollectScreenUI();
    if (elements.empty()) return;
    projection_ = glm::ortho(0.0f, static_cast<float>(screenSize.x), 0.0f, static_cast<float>(screenSize.y));
    // Elements lie at z = 0 and layer by order alone; with the test on, depth left by the cameras
    // could hide them.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    for (const engine::ScreenElement& element : elements) {
        if (const auto* text = dynamic_cast<const engine::Text*>(element.graphic)) {
            batch_.Flush(projection_, FlatMode::Color);
            DrawText(*text);
        } else if (const auto* image = dynamic_cast<const engine::Image*>(element.graphic)) {
            const engine::Texture* sprite = image->sprite.Get();
            // Shapes queued so far lie beneath this sprite and must be drawn before it, without
            // its texture.
            if (sprite) batch_.Flush(projection_, FlatMode::Color);
            AddImage(*image, element);
            if (sprite) batch_.Flush(projection_, FlatMode::Texture, textures_.Get(*sprite));
        }
    }
    batch_.Flush(projection_, FlatMode::Color);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace platform
