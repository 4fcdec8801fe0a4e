#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/text/Font.h"

// GlyphAtlas: one 8-bit coverage image holding every glyph bitmap that text has asked for, shared
// by screen text and world text. Glyphs are drawn on demand at a few fixed pixel sizes (the
// smallest one at least as large as the size on screen), so many font sizes share bitmaps and the
// atlas stays small; layouts scale the quads to the exact size. The platform uploads `pixels()`
// whenever `version()` changes. Main thread only.
//
// When the atlas is full at its largest size it starts over empty; `generation()` then changes and
// any texel rectangles taken before are stale (TextLayout lays out again when that happens).
namespace engine {

class GlyphAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 2048;
    static constexpr int kLargestSize = 128;  // bitmaps are never drawn larger; quads scale up

    struct Entry {
        int x = 0, y = 0;           // top-left texel, rows counted from the top of pixels()
        int width = 0, height = 0;  // texels; 0 for glyphs that draw nothing
        int left = 0, top = 0;      // placement against pen and baseline (Font::Bitmap)
        int pixelSize = 0;          // the size it was drawn at
    };

    static GlyphAtlas& Shared();

    // The pixel size bitmaps are drawn at for text that covers `screenPixelsPerEm` on screen.
    static int BitmapSize(float screenPixelsPerEm);

    // The bitmap of one glyph at one of the BitmapSize sizes, drawn now if it is new.
    const Entry& Glyph(FontStyle style, const Font& font, int glyph, int pixelSize);

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // kWidth x height(), top row first
    int width() const { return kWidth; }
    int height() const { return height_; }
    std::uint64_t version() const { return version_; }        // changes with every change of pixels()
    std::uint64_t generation() const { return generation_; }  // changes when the atlas starts over

private:
    GlyphAtlas();
    bool Place(int width, int height, int& x, int& y);  // shelf packing; false when full
    void Grow();
    void StartOver();

    using Key = std::tuple<int, int, int>;  // style, pixel size, glyph index
    std::map<Key, Entry> entries_;
    std::vector<std::uint8_t> pixels_;
    int height_ = 256;
    int shelfY_ = 0;       // top of the shelf being filled
    int shelfHeight_ = 0;  // its tallest bitmap so far
    int shelfX_ = 0;       // next free column on it
    std::uint64_t version_ = 1;
    std::uint64_t generation_ = 1;
};

}  // namespace engine
