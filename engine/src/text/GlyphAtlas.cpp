/*
 * Packs glyph coverage bitmaps into one pixel buffer and remembers where each one went, keyed by
 * style, pixel size and glyph index. Glyph answers from the cache, or else rasterizes, has Place
 * find room on the current shelf and copies the rows in. Place doubles the height through Grow
 * while it can; at the height limit the whole atlas is emptied and filled afresh. version_ rises
 * when the pixels change, generation_ only when placed glyphs lose their texels.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int kPadding = 1;  // empty texels around each bitmap, so filtering never reads a neighbour
constexpr std::array<int, 18> kBitmapSizes{8,  10, 12, 14, 16, 18, 20, 24, 28,
                                           32, 36, 40, 48, 56, 64, 80, 96, 128};

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    pixels_.assign(static_cast<std::size_t>(kWidth) * height_, 0);
}

int GlyphAtlas::BitmapSize(float screenPixelsPerEm) {
    // The 0.01 absorbs rounding noise: 16.005 still gives 16, while 16.02 becomes 17 and so takes
    // the 18 bitmap.
    const float wanted = std::ceil(screenPixelsPerEm - 0.01f);
    for (int size : kBitmapSizes)
        if (size >= wanted) return size;
    return kLargestSize;
}

const GlyphAtlas::Entry& GlyphAtlas::Glyph(FontStyle style, const Font& font, int glyph, int pixelSize) {
    const Key key{static_cast<int>(style), pixelSize, glyph};
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    const Font::Bitmap bitmap = font.Rasterize(glyph, pixelSize);
    Entry entry{0, 0, bitmap.width, bitmap.height, bitmap.left, bitmap.top, pixelSize};
    if (bitmap.width > 0 && !Place(bitmap.width, bitmap.height, entry.x, entry.y)) {
        // This clears entries_, so references returned by earlier calls are dead afterwards.
        StartOver();
        Place(bitmap.width, bitmap.height, entry.x, entry.y);
    }
    for (int row = 0; row < bitmap.height; ++row)
        std::copy_n(bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width, bitmap.width,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(entry.y + row) * kWidth + entry.x);
    if (bitmap.width > 0) ++version_;
    return entries_.emplace(key, entry).first->second;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + kPadding;
    const int h = height + kPadding;
    if (w > kWidth || h > kMaxHeight) return false;
    // A shelf is as tall as its tallest bitmap, and the next one starts right below it.
    if (shelfX_ + w > kWidth) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h > height_) {
        if (height_ >= kMaxHeight) return false;
        Grow();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void GlyphAtlas::Grow() {
    height_ = std::min(height_ * 2, kMaxHeight);
    pixels_.resize(static_cast<std::size_t>(kWidth) * height_,
                   0);  // rows below are new; texels keep their place
    ++version_;
}

void GlyphAtlas::StartOver() {
    entries_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++version_;
    ++generation_;
}

}  // namespace engine
