/*
 * Loads TrueType faces and gives their metrics, glyph lookups and coverage bitmaps through
 * stb_truetype. Load reads the file, runs CheckTables over its bytes and only then lets the
 * library open it. Get loads the regular and bold faces on first use and keeps them, substituting
 * one for the other when a face fails. The measuring methods take values in font units and
 * multiply them by Scale, so callers work in pixels.
 */
#include "engine/text/Font.h"
#include "engine/data/FileReader.h"

#include <cstdint>
#include <cstring>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Console.h"

namespace engine {
namespace {

// Reads a big-endian number: bytes 01 02 give 258. There is no range check, so callers must first
// prove that the bytes lie inside the file.
std::uint32_t U16(const std::vector<unsigned char>& d, std::uint64_t at) {
    return (std::uint32_t{d[at]} << 8) | d[at + 1];
}
std::uint32_t U32(const std::vector<unsigned char>& d, std::uint64_t at) {
    return (U16(d, at) << 16) | U16(d, at + 2);
}

struct Table {
    std::uint64_t offset = 0, length = 0;
};

// The rasteriser trusts every offset in the file, so a file cut short or with a damaged directory
// would be read past its end. What it reads while opening the face and while looking glyphs up
// and measuring them is checked here against the file's size; the reason it cannot be used, or "".
std::string CheckTables(const std::vector<unsigned char>& d) {
    // Kept in 64 bits, as are the sums below, so that adding 32-bit values from the file cannot
    // wrap round and pass a check.
    const std::uint64_t size = d.size();
    if (size < 12) return "is too short for a font";
    const std::uint32_t version = U32(d, 0);
    if (version != 0x00010000u && std::memcmp(d.data(), "true", 4) != 0)
        return "is not a single TrueType face";
    const std::uint32_t numTables = U16(d, 4);
    // A 12-byte header and 16 bytes per table: 10 tables need 172 bytes.
    if (12 + 16ull * numTables > size) return "is cut off inside its table directory";
    auto find = [&](const char* tag, Table& table) {
        for (std::uint32_t i = 0; i < numTables; ++i) {
            const std::uint64_t at = 12 + 16ull * i;
            if (std::memcmp(d.data() + at, tag, 4) != 0) continue;
            table = {U32(d, at + 8), U32(d, at + 12)};
            return true;
        }
        return false;
    };
    // Covers every table, needed or not. After this loop a position inside a table's length is
    // also inside the file.
    for (std::uint32_t i = 0; i < numTables; ++i) {
        const std::uint64_t at = 12 + 16ull * i;
        if (std::uint64_t{U32(d, at + 8)} + U32(d, at + 12) > size)
            return "is cut off: its \"" + std::string(d.begin() + at, d.begin() + at + 4) +
                   "\" table reaches past the end of the file";
    }
    Table cmap, head, hhea, hmtx, maxp, loca, glyf;
    // `least` covers the fixed fields read further down: "head" needs 54 bytes for the format at
    // 50, "hhea" 36 for the count at 34. "glyf" may be empty, as when no glyph has an outline.
    const struct {
        const char* tag;
        Table* table;
        std::uint64_t least;
    } needed[] = {{"cmap", &cmap, 4}, {"head", &head, 54}, {"hhea", &hhea, 36}, {"hmtx", &hmtx, 4},
                  {"maxp", &maxp, 6}, {"loca", &loca, 4},  {"glyf", &glyf, 0}};
    for (const auto& n : needed) {
        if (!find(n.tag, *n.table)) return std::string("has no \"") + n.tag + "\" table";
        if (n.table->length < n.least) return std::string("has a \"") + n.tag + "\" table too short to read";
    }
    const std::uint64_t glyphs = U16(d, maxp.offset + 4);
    const std::uint32_t locaFormat = U16(d, head.offset + 50);
    if (locaFormat > 1) return "has a \"head\" table with an unknown glyph index format";
    const std::uint64_t entry = locaFormat == 0 ? 2 : 4;
    // There is one entry more than there are glyphs, because each outline ends where the next
    // begins: 10 glyphs in the short format need 22 bytes.
    if ((glyphs + 1) * entry > loca.length) return "has a \"loca\" table shorter than its glyph count";
    std::uint64_t previous = 0;
    for (std::uint64_t g = 0; g <= glyphs; ++g) {
        const std::uint64_t at = loca.offset + g * entry;
        // The short format stores half the offset, so a stored 100 means byte 200.
        const std::uint64_t start = entry == 2 ? 2ull * U16(d, at) : U32(d, at);
        if (start < previous || start > glyf.length) return "has glyph outlines outside its \"glyf\" table";
        // Equal offsets mean a glyph without an outline, such as a space. Any other needs at least
        // the 10 bytes of its contour count and bounding box.
        if (g > 0 && start > previous && start - previous < 10) return "has a glyph outline cut short";
        previous = start;
    }
    // The first `metrics` glyphs have 4 bytes each, the rest only a 2-byte bearing and the last
    // full entry's advance, so zero entries cannot work. With 100 glyphs and 3 full entries the
    // table needs 12 + 194 = 206 bytes.
    const std::uint64_t metrics = U16(d, hhea.offset + 34);
    if (metrics == 0 || 4 * metrics > hmtx.length ||
        (glyphs > metrics && 4 * metrics + 2 * (glyphs - metrics) > hmtx.length))
        return "has a \"hmtx\" table shorter than its glyph count";
    const std::uint64_t encodings = U16(d, cmap.offset + 2);
    if (4 + 8 * encodings > cmap.length) return "has a \"cmap\" table cut off in its encoding list";
    for (std::uint64_t i = 0; i < encodings; ++i) {
        const std::uint64_t sub = U32(d, cmap.offset + 4 + 8 * i + 4);
        // Zero when the map starts past the table, where the subtraction would wrap round.
        const std::uint64_t room = sub < cmap.length ? cmap.length - sub : 0;
        if (room < 8) return "has a character map outside its \"cmap\" table";
        const std::uint64_t at = cmap.offset + sub;
        const std::uint32_t format = U16(d, at);
        // Formats from 8 up keep a 32-bit length at byte 4, the older ones a 16-bit length at byte
        // 2. With too little room, room + 1 makes the test below fail.
        const std::uint64_t length = format >= 8 ? (room >= 16 ? U32(d, at + 4) : room + 1) : U16(d, at + 2);
        bool fits = length <= room;
        if (fits && format == 0) fits = length >= 262;
        // The length is tested first, so the entry count at byte 8 is read only when it is there.
        if (fits && format == 6) fits = length >= 10 && 10 + 2ull * U16(d, at + 8) <= length;
        if (fits && format == 4) {
            const std::uint64_t segments = U16(d, at + 6) / 2;
            // The lookup is a binary search steered by these three: they must be the ones the
            // segment count gives, or it strides out of the map.
            std::uint64_t power = 1, log = 0;
            while (power * 2 <= segments)
                power *= 2, ++log;
            // Ten segments give power 8 and log 3, so the fields must be 16, 3 and 4. The length
            // test precedes them and also covers the four per-segment arrays read in the loop.
            fits = segments > 0 && length >= 16 + 8 * segments && U16(d, at + 8) == 2 * power &&
                   U16(d, at + 10) == log && U16(d, at + 12) == 2 * segments - 2 * power;
            // A segment that reads its glyphs from the id array must stay inside the map.
            for (std::uint64_t s = 0; fits && s < segments; ++s) {
                const std::uint64_t endCode = U16(d, at + 14 + 2 * s);
                const std::uint64_t startCode = U16(d, at + 16 + 2 * segments + 2 * s);
                const std::uint64_t rangeAt = 16 + 6 * segments + 2 * s;
                const std::uint64_t range = U16(d, at + rangeAt);
                // The range counts from its own position. With 2 segments, the first one's sits at
                // 28; a range of 4 and codes 65 to 90 need 28 + 4 + 50 + 2 = 84 bytes. Segments
                // that end before they start are skipped, as the subtraction would wrap round.
                if (range != 0 && endCode >= startCode)
                    fits = rangeAt + range + 2 * (endCode - startCode) + 2 <= length;
            }
        }
        if (fits && (format == 12 || format == 13))
            fits = length >= 16 && 16 + 12ull * U32(d, at + 12) <= length;
        if (!fits) return "has a character map cut off inside its \"cmap\" table";
    }
    return "";
}

}  // namespace

// The metrics are in font units, as the file gives them; Scale turns them into pixels.
struct Font::Face {
    std::vector<unsigned char> data;  // stb_truetype reads the file in place: it lives as long as info
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::string why;
    auto bytes = FileReader::ReadBytes(path, why);
    if (!bytes) {
        error = path + ": " + why;
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->data = std::move(*bytes);
    // Must precede stbtt_InitFont, which reads through the file's offsets without knowing its
    // size.
    if (std::string damage = CheckTables(face->data); !damage.empty()) {
        error = path + ": " + damage;
        return nullptr;
    }
    if (!stbtt_InitFont(&face->info, face->data.data(), 0)) {
        error = path + " is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    return std::unique_ptr<Font>(new Font(std::move(face)));
}

// The pointer belongs to a static slot and must not be deleted. It is null when neither face
// loads.
Font* Font::Get(FontStyle style) {
    struct Slot {
        bool tried = false;
        std::unique_ptr<Font> font;
        std::string error;
    };
    static Slot slots[2];
    auto load = [](FontStyle s) -> Slot& {
        Slot& slot = slots[s == FontStyle::Bold ? 1 : 0];
        if (!slot.tried) {
            // Set before loading, so a face that failed is not read again on every call; its error
            // stays in the slot.
            slot.tried = true;
            slot.font = Load(s == FontStyle::Bold ? kBoldPath : kRegularPath, slot.error);
        }
        return slot;
    };
    Slot& own = load(style);
    if (own.font) return own.font.get();
    // A damaged face is said once; its text is then set in the other style, or not drawn at all.
    Slot& other = load(style == FontStyle::Bold ? FontStyle::Normal : FontStyle::Bold);
    static bool told[2] = {false, false};
    if (!told[style == FontStyle::Bold ? 1 : 0]) {
        told[style == FontStyle::Bold ? 1 : 0] = true;
        Console::LogError("text: " + own.error +
                          (other.font ? "; text in this style is set in the other style instead"
                                      : "; text in this style is not drawn (install fonts-dejavu-core)"));
    }
    return other.font.get();
}

// `size` is the height of the em square in pixels, not the distance from ascent to descent.
float Font::Scale(float size) const {
    return stbtt_ScaleForMappingEmToPixels(&face_->info, size);
}
float Font::Ascent(float size) const {
    return face_->ascent * Scale(size);
}
float Font::Descent(float size) const {
    return face_->descent * Scale(size);
}
// Descent is normally negative, so subtracting it adds. Ascent 1900, descent -500 and gap 0 in a
// 2000-unit em give 24 pixels at size 20.
float Font::LineHeight(float size) const {
    return (face_->ascent - face_->descent + face_->lineGap) * Scale(size);
}

int Font::GlyphIndex(char32_t codepoint) const {
    // A map may name glyphs the face does not have; their metrics would be read past the tables.
    const int glyph = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    // Glyph 0 is the face's missing-glyph shape, which the lookup also gives for characters the
    // map lacks.
    return glyph < face_->info.numGlyphs ? glyph : 0;
}

// Not rounded to whole pixels, so a caller can sum advances without piling up rounding errors.
float Font::Advance(int glyph, float size) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
    return advance * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
    return stbtt_GetGlyphKernAdvance(&face_->info, left, right) * Scale(size);
}

Font::Bitmap Font::Rasterize(int glyph, int pixelSize) const {
    Bitmap bitmap;
    const float scale = Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    // A glyph with nothing to draw, such as a space, returns a bitmap with no coverage; its
    // advance still comes from Advance.
    if (x1 <= x0 || y1 <= y0 || stbtt_IsGlyphEmpty(&face_->info, glyph)) return bitmap;
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    bitmap.left = x0;
    // The box has y growing downwards from the baseline, so y0 = -12 becomes a top of 12 pixels
    // above it.
    bitmap.top = -y0;
    // One byte per pixel with rows packed at `width`, matching the stride passed below.
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    stbtt_MakeGlyphBitmap(&face_->info, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width,
                          scale, scale, glyph);
    return bitmap;
}

}  // namespace engine
