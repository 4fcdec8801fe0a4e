#include "engine/text/Font.h"

#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Console.h"

namespace engine {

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
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        error = path + " is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    return std::unique_ptr<Font>(new Font(std::move(face)));
}

Font* Font::Get(FontStyle style) {
    struct Slot {
        bool tried = false;
        std::unique_ptr<Font> font;
    };
    static Slot slots[2];
    Slot& slot = slots[style == FontStyle::Bold ? 1 : 0];
    if (!slot.tried) {
        slot.tried = true;
        std::string error;
        slot.font = Load(style == FontStyle::Bold ? kBoldPath : kRegularPath, error);
        if (!slot.font)
            Console::LogError("text: " + error +
                              "; text in this style is not drawn (install fonts-dejavu-core)");
    }
    return slot.font.get();
}

float Font::Scale(float size) const {
    return stbtt_ScaleForMappingEmToPixels(&face_->info, size);
}
float Font::Ascent(float size) const {
    return face_->ascent * Scale(size);
}
float Font::Descent(float size) const {
    return face_->descent * Scale(size);
}
float Font::LineHeight(float size) const {
    return (face_->ascent - face_->descent + face_->lineGap) * Scale(size);
}

int Font::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
}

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
    if (x1 <= x0 || y1 <= y0 || stbtt_IsGlyphEmpty(&face_->info, glyph)) return bitmap;
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    bitmap.left = x0;
    bitmap.top = -y0;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    stbtt_MakeGlyphBitmap(&face_->info, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width,
                          scale, scale, glyph);
    return bitmap;
}

}  // namespace engine
