#pragma once

#include <memory>
#include <string>
#include <vector>

// Font: one TrueType face of the game's text (DejaVu Sans, regular and bold), read from the
// system's font folder on first use and kept for the life of the process. Metrics are exact at
// any size; bitmaps are drawn by GlyphAtlas. A face that cannot be read is reported once on the
// console and Get returns nullptr: its text then lays out as nothing, and the game goes on.
namespace engine {

enum class FontStyle { Normal = 0, Bold = 1 };

class Font {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    static Font* Get(FontStyle style);  // shared, loaded on first use; nullptr if unreadable

    // Reads a face from a file; nullptr with `error` set when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font();

    // Metrics for a font size in ems (one em = `size` units), y up.
    float Ascent(float size) const;      // above the baseline, positive
    float Descent(float size) const;     // below the baseline, negative
    float LineHeight(float size) const;  // baseline to baseline: ascent - descent + line gap

    int GlyphIndex(char32_t codepoint) const;  // 0 (the missing-glyph box) when the face lacks it
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;  // added between two glyphs

    // Draws one glyph at `pixelSize` pixels per em: an 8-bit coverage bitmap, rows top first.
    // `left` and `top` place it against the pen: its top-left corner is at (pen.x + left,
    // baseline - top) with y down in bitmap pixels. Empty glyphs (space) give width 0.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<unsigned char> coverage;
    };
    Bitmap Rasterize(int glyph, int pixelSize) const;

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);
    float Scale(float size) const;

    std::unique_ptr<Face> face_;
};

}  // namespace engine
