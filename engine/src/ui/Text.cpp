/*
 * Lays text out in the object's own units, then maps the glyphs and the bounds to screen pixels
 * and applies the tint.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "ui/UIPlacement.h"

namespace engine {

TextLayoutResult Text::LayoutOnScreen() const {
    const UIPlacement placement = PlacementOf(gameObject());
    TextSettings settings;
    settings.fontSize = static_cast<float>(fontSize);
    // A mirrored element has a negative scale, but the pixel density must stay positive.
    settings.pixelsPerUnit = std::abs(placement.scale.y);
    settings.color = color;
    settings.style = fontStyle;
    settings.alignment = alignment;
    settings.richText = richText;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    TextLayoutResult layout = LayoutText(text, settings, placement.local);

    const auto toScreen = [&](Rect r) {
        const glm::vec2 a = placement.ToScreen(r.min);
        const glm::vec2 b = placement.ToScreen(r.max);
        return Rect{glm::min(a, b), glm::max(a, b)};
    };
    for (LaidOutGlyph& g : layout.glyphs) {
        const Rect quad = toScreen({g.min, g.max});
        // Whole-pixel corners keep glyphs drawn at their bitmap size sharp.
        const glm::vec2 snap = glm::round(quad.min) - quad.min;
        // Both corners move by the same amount, so the size is kept: 10.3 to 18.3 becomes 10 to
        // 18. Only the glyphs are snapped, not the bounds.
        g.min = quad.min + snap;
        g.max = quad.max + snap;
        g.color = {g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a};
    }
    layout.bounds = toScreen(layout.bounds);
    return layout;
}

}  // namespace engine
