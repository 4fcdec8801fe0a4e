/*
 * Turns a text into glyph rectangles placed inside a box. ReadItems splits it into characters with
 * font, advance and kerning, BreakLines groups them into index ranges, and LayoutOnce moves a pen
 * along each line, taking bitmaps from the shared GlyphAtlas. Coordinates grow upwards, so lines
 * go down from the block's top by subtraction. Fetching a glyph can restart the atlas in
 * mid-layout, which is why LayoutText compares generations afterwards.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/RichText.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One character of the text with everything layout needs to know about it.
struct Item {
    char32_t codepoint = 0;
    const Font* font = nullptr;
    FontStyle style = FontStyle::Normal;
    Color color;
    int glyph = 0;
    float advance = 0.0f;     // pen movement after it
    float kernBefore = 0.0f;  // pen movement before it, against the previous character of its line
    float centering = 0.0f;   // monospaced characters sit in the middle of their cell
    bool monospaced = false;
};

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last character
    float width = 0.0f;   // without trailing spaces
};

// Other blanks, such as the no-break space, are neither break points nor trimmed at line ends.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}
bool IsBreak(char32_t c) {
    return c == U'\n';
}

// Reads one UTF-8 sequence at `i`; bad bytes give U+FFFD and move on by one byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // Catches stray continuation bytes, impossible lead bytes and sequences cut off by the end of
    // the text, before any byte past the end is read.
    if (length == 0 || i + length > s.size()) return ++i, kReplacement;
    // The mask keeps the payload bits of the lead byte. For C3 A9 it is 0x1F, leaving 3; the loop
    // then makes 3 * 64 + 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return ++i, kReplacement;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

// Falls back to the other face when the wanted one is not there. The result can still be null, and
// both callers check for it.
const Font* FontFor(FontStyle style) {
    if (const Font* font = Font::Get(style)) return font;
    return Font::Get(style == FontStyle::Bold ? FontStyle::Normal : FontStyle::Bold);
}

std::vector<Item> ReadItems(std::string_view text, const TextSettings& settings) {
    const bool baseBold = settings.style == FontStyle::Bold;
    std::vector<TextRun> runs =
        settings.richText ? ParseRichText(text, settings.color, baseBold)
                          : std::vector<TextRun>{{std::string(text), settings.color, baseBold, std::nullopt}};
    std::vector<Item> items;
    for (const TextRun& run : runs) {
        Item style;
        style.style = run.bold ? FontStyle::Bold : FontStyle::Normal;
        style.font = FontFor(style.style);
        style.color = run.color;
        if (!style.font) return {};
        for (std::size_t i = 0; i < run.text.size();) {
            Item item = style;
            item.codepoint = DecodeUtf8(run.text, i);
            // Dropping the carriage return makes "\r\n" count as a single break.
            if (item.codepoint == U'\r') continue;
            // A tab borrows the glyph of the space; codepoint keeps the tab, so IsSpace still
            // recognises it.
            const char32_t shown = item.codepoint == U'\t' ? U' ' : item.codepoint;
            item.glyph = IsBreak(shown) ? 0 : item.font->GlyphIndex(shown);
            item.advance = IsBreak(shown) ? 0.0f : item.font->Advance(item.glyph, settings.fontSize);
            if (item.codepoint == U'\t') item.advance *= 4.0f;
            if (run.monospace && !IsBreak(shown)) {
                const float cell =
                    run.monospace->em ? run.monospace->value * settings.fontSize : run.monospace->value;
                // With a cell of 0.6 em at font size 20 the cell is 12 units; a character 10 wide
                // is shifted by 1. In a cell narrower than the character the shift is negative and
                // it overhangs both sides evenly. A tab also takes exactly one cell here, since
                // its advance is replaced.
                item.centering = (cell - item.advance) * 0.5f;
                item.advance = cell;
                item.monospaced = true;
            }
            items.push_back(item);
        }
    }
    // Kerning only between two proportional characters of one face.
    for (std::size_t i = 1; i < items.size(); ++i) {
        const Item& a = items[i - 1];
        Item& b = items[i];
        if (a.font == b.font && !a.monospaced && !b.monospaced && !IsBreak(a.codepoint))
            b.kernBefore = b.font->Kerning(a.glyph, b.glyph, settings.fontSize);
    }
    return items;
}

// Width of items [begin, end) set on one line: the first character's kerning does not count.
float Measure(const std::vector<Item>& items, std::size_t begin, std::size_t end, bool trimTrailingSpaces) {
    if (trimTrailingSpaces)
        while (end > begin && IsSpace(items[end - 1].codepoint))
            --end;
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i)
        width += (i > begin ? items[i].kernBefore : 0.0f) + items[i].advance;
    return width;
}

// Splits the items into lines at newlines and, if wrap is on and the box has a width, where a
// character no longer fits. The ranges leave out the newline or the space that ended a line, but
// may keep other trailing spaces, which do not count in the width.
std::vector<Line> BreakLines(const std::vector<Item>& items, float boxWidth, bool wrap) {
    std::vector<Line> lines;
    const auto close = [&](std::size_t begin, std::size_t end) {
        lines.push_back({begin, end, Measure(items, begin, end, true)});
    };
    std::size_t begin = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (IsBreak(items[i].codepoint)) {
            close(begin, i);
            begin = i + 1;
            continue;
        }
        // Spaces never start a wrap; they may hang over the edge. The first character of a line is
        // accepted however narrow the box is, so no line is closed empty by wrapping.
        if (!wrap || boxWidth <= 0.0f || IsSpace(items[i].codepoint) || i == begin) continue;
        // The small tolerance keeps text that fits exactly from wrapping because of float
        // rounding.
        if (Measure(items, begin, i + 1, false) <= boxWidth + 1e-3f) continue;
        // Walks back to the start of the current word. In "ab cd" with the d too wide, i is 4 and
        // space stops at 3: the line is [0, 2) and the next begins at 3.
        std::size_t space = i;
        while (space > begin && !IsSpace(items[space - 1].codepoint))
            --space;
        if (space > begin) {  // break at the last space: it ends the line and is not drawn
            close(begin, space - 1);
            begin = space;
        } else {  // one word wider than the box: break inside it
            close(begin, i);
            begin = i;
        }
    }
    // Runs even without items or after a final newline, so there is at least one line, and "a\n"
    // has two.
    close(begin, items.size());
    return lines;
}

// Alignments count in rows of three from the upper left: the remainder picks the column, the
// quotient in BlockTop the row. Value 5 is thus right-aligned and vertically centred.
float LineStart(const Rect& box, TextAnchor alignment, float width) {
    switch (static_cast<int>(alignment) % 3) {
        case 1:
            return box.center().x - width * 0.5f;
        case 2:
            return box.max.x - width;
        default:
            return box.min.x;
    }
}

float BlockTop(const Rect& box, TextAnchor alignment, float height) {
    switch (static_cast<int>(alignment) / 3) {
        case 1:
            return box.center().y + height * 0.5f;
        case 2:
            return box.min.y + height;
        default:
            return box.max.y;
    }
}

LaidOutGlyph PlaceGlyph(const Item& item, const GlyphAtlas::Entry& entry, float penX, float baseline,
                        float unitsPerTexel) {
    LaidOutGlyph g;
    // The entry's left and top are texel distances from the pen and the baseline to the bitmap's
    // edges.
    g.min.x = penX + item.centering + entry.left * unitsPerTexel;
    g.max.x = g.min.x + entry.width * unitsPerTexel;
    g.max.y = baseline + entry.top * unitsPerTexel;
    g.min.y = g.max.y - entry.height * unitsPerTexel;
    g.texelMin = {entry.x, entry.y};
    g.texelMax = {entry.x + entry.width, entry.y + entry.height};
    g.color = item.color;
    g.codepoint = item.codepoint;
    return g;
}

TextLayoutResult LayoutOnce(std::string_view text, const TextSettings& settings, const Rect& box) {
    TextLayoutResult result;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Read before the first glyph is fetched, so a restart during this pass shows up as a
    // difference.
    result.atlasGeneration = atlas.generation();
    const std::vector<Item> items = ReadItems(text, settings);
    const Font* metrics = FontFor(settings.style);
    if (!metrics || settings.fontSize <= 0.0f) return result;

    const std::vector<Line> lines = BreakLines(items, box.width(), settings.wrap);
    const float lineHeight = metrics->LineHeight(settings.fontSize) * settings.lineSpacing;
    const float ascent = metrics->Ascent(settings.fontSize);
    const float descent = metrics->Descent(settings.fontSize);
    const float blockHeight = ascent - descent + lineHeight * static_cast<float>(lines.size() - 1);
    const float top = BlockTop(box, settings.alignment, blockHeight);
    const int bitmapSize = GlyphAtlas::BitmapSize(settings.fontSize * settings.pixelsPerUnit);
    // Scales the bitmap back to the requested size. Font size 0.5 at 100 pixels per unit wants 50
    // pixels and gets the 56 bitmap, so a texel is 0.5 / 56 units.
    const float unitsPerTexel = settings.fontSize / static_cast<float>(bitmapSize);

    result.lineCount = static_cast<int>(lines.size());
    // Starts inside out horizontally, so that the first line sets both sides and later lines widen
    // them.
    result.bounds = {{box.max.x, top - blockHeight}, {box.min.x, top}};
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float baseline = top - ascent - lineHeight * static_cast<float>(l);
        float pen = LineStart(box, settings.alignment, line.width);
        result.bounds.min.x = std::min(result.bounds.min.x, pen);
        result.bounds.max.x = std::max(result.bounds.max.x, pen + line.width);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            // Has to skip the line's first kerning just as Measure does, or the drawn line would
            // not match the width used to align it.
            if (i > line.begin) pen += item.kernBefore;
            if (!IsSpace(item.codepoint)) {
                // The reference is used up before the next Glyph call, which might clear the atlas
                // entries.
                const GlyphAtlas::Entry& entry = atlas.Glyph(item.style, *item.font, item.glyph, bitmapSize);
                if (entry.width > 0) {
                    result.glyphs.push_back(PlaceGlyph(item, entry, pen, baseline, unitsPerTexel));
                    result.glyphs.back().line = static_cast<int>(l);
                }
            }
            pen += item.advance;
        }
    }
    return result;
}

}  // namespace

// The texel rectangles in the result hold while the atlas keeps its generation; growing does not
// move them, as they are in texels and not fractions of the height.
TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings, const Rect& box) {
    // A text that made the atlas start over holds texels of the old atlas: lay it out once more.
    TextLayoutResult result = LayoutOnce(text, settings, box);
    if (result.atlasGeneration != GlyphAtlas::Shared().generation()) result = LayoutOnce(text, settings, box);
    return result;
}

}  // namespace engine
