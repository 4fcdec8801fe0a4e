#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/text/Font.h"

// TextLayout: where each glyph of a text goes — lines, wrapping, alignment, rich-text styles —
// computed by the engine alone, so text is placed the same with or without a window. Screen text
// (Text) lays out in canvas units inside its rectangle; world text in its own units around its
// anchor point. The platform only draws the quads, sampling GlyphAtlas.
namespace engine {

// Where text sits in its box; also the anchor point of world text.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

struct TextSettings {
    float fontSize = 14.0f;        // one em, in layout units
    float pixelsPerUnit = 1.0f;    // screen pixels one layout unit covers (picks the bitmap size only)
    Color color = Color::White();  // outside every <color> tag
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;      // false: tags are shown as they stand
    bool wrap = true;          // break lines wider than the box at spaces (or inside a word)
    float lineSpacing = 1.0f;  // times the font's line height
};

struct LaidOutGlyph {
    glm::vec2 min{0.0f};  // quad corners in layout units, y up
    glm::vec2 max{0.0f};
    glm::vec2 texelMin{0.0f};  // its bitmap in GlyphAtlas texels, y down: texelMin is the top-left
    glm::vec2 texelMax{0.0f};  // corner (drawn at the quad's top-left), texelMax the bottom-right
    Color color;
    std::uint32_t codepoint = 0;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<LaidOutGlyph> glyphs;  // visible glyphs in reading order (spaces and breaks have none)
    int lineCount = 0;
    Rect bounds;                        // the lines' extent: widths by advance, heights by line height
    std::uint64_t atlasGeneration = 0;  // GlyphAtlas::generation() the texels belong to
};

// Lays `text` out in `box` (layout units, y up). A box of zero width never wraps; with zero size
// the text is aligned around box.min (world text's anchor). Without fonts the result is empty.
TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings, const Rect& box);

}  // namespace engine
