/*
 * Finds, cuts, pads, scales and thresholds drawings held as four bytes per pixel, working mostly
 * on the raw bytes. ActiveArea finds the box of coloured pixels, LetterArea widens it, and
 * ExpandAndResize turns such a box into a small normalised image, using the same PadBlock geometry
 * as ExpandTexture. Sources are left unchanged and each new image belongs to the caller. The state
 * touched outside the arguments is the development flag, which gates WritePNG, and the active
 * render target, which ResizeBlit changes.
 */
#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <engine/core/Console.h>
#include <engine/data/Paths.h>
#include <engine/render/BlockScaling.h>
#include <engine/render/Graphics.h>
#include <engine/render/RenderTexture.h>

namespace GAME::Scripts::Draw::Drawing {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Color32;
using engine::RectInt;
using engine::Texture2D;

// False until SetDevelopmentRun is called, so by default WritePNG writes nothing.
bool developmentRun = false;

std::string BlockText(int x, int y, int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height) + " at (" + std::to_string(x) + ", " +
           std::to_string(y) + ")";
}

// The pixel scans below read stored bytes as wider words and vectors, in memory order.
static_assert(std::endian::native == std::endian::little, "the pixel scans assume little-endian words");

// The colour bytes (red, green, blue; not alpha) of two stored pixels read as one 64-bit word.
constexpr std::uint64_t kColourMask = 0x00ffffff00ffffffull;

// memcpy allows a read from any byte address, where casting the pointer would break alignment and
// aliasing rules.
std::uint64_t Word(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Any colour above zero counts and alpha is ignored: opaque black is inactive, while a red of 1
// with alpha 0 is active.
bool PixelActive(const std::uint8_t* row, int x) {
    const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
    return (p[0] | p[1] | p[2]) != 0;
}

// Whether any pixel of [first, last) of one row is active. The scan ORs eight pixels at a time
// into four independent words: finding the drawing is a pass over the whole capture, and this
// keeps it near the speed of reading memory.
bool AnyActive(const std::uint8_t* row, int first, int last) {
    int x = first;
    std::uint64_t a = 0, b = 0, c = 0, d = 0;
    // Eight pixels are 32 bytes, the four words read below. The condition keeps the reads inside
    // the range; of 20 pixels, 16 go through here and 4 through the loop after it.
    for (; x + 8 <= last; x += 8) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
        a |= Word(p);
        b |= Word(p + 8);
        c |= Word(p + 16);
        d |= Word(p + 24);
    }
    // The mask drops the alpha bytes; without it an opaque black image would count as drawn all
    // over. Masking once after the loop is enough, because OR keeps each bit in its place.
    if (((a | b | c | d) & kColourMask) != 0) return true;
    for (; x < last; ++x)
        if (PixelActive(row, x)) return true;
    return false;
}

// The first active pixel of [first, last), or last when there is none. Most rows of a capture
// have nothing beside the box found so far, which one AnyActive over the range settles.
int FirstActive(const std::uint8_t* row, int first, int last) {
    // An empty range also returns last, which ActiveArea relies on once its box touches the left
    // edge.
    if (!AnyActive(row, first, last)) return last;
    // Narrows down to a block of eight, then to the pixel: with only pixel 13 of [0, 20) active,
    // block 0-7 is skipped and block 8-15 is searched.
    for (int x = first; x < last; x += 8) {
        const int end = std::min(x + 8, last);
        if (!AnyActive(row, x, end)) continue;
        for (int i = x; i < end; ++i)
            if (PixelActive(row, i)) return i;
    }
    return last;
}

// The last active pixel of [first, last), or first - 1 when there is none.
int LastActive(const std::uint8_t* row, int first, int last) {
    if (!AnyActive(row, first, last)) return first - 1;
    // Blocks are taken from the right end, so for [0, 20) the first is 12-19 and the last, cut
    // short by the max, is 0-3.
    for (int x = last; x > first; x -= 8) {
        const int begin = std::max(x - 8, first);
        if (!AnyActive(row, begin, x)) continue;
        for (int i = x - 1; i >= begin; --i)
            if (PixelActive(row, i)) return i;
    }
    return first - 1;
}

// The padded image ExpandTexture makes of a w x h image, in single precision as the recognizers'
// multipliers expect: its size and where the source sits in it.
struct Padding {
    int width, height, offsetX, offsetY;
};

Padding PadBlock(const char* who, int w, int h, float multiplierX, float multiplierY) {
    // Written as a negated comparison so that NaN is refused too; `multiplierX < 1.0f` would let
    // it through.
    if (!(multiplierX >= 1.0f) || !(multiplierY >= 1.0f))
        throw std::invalid_argument(std::string(who) + ": multipliers must be 1 or more, got " +
                                    std::to_string(multiplierX) + " and " + std::to_string(multiplierY));
    const float wF = static_cast<float>(w) * multiplierX;
    const float hF = static_cast<float>(h) * multiplierY;
    constexpr auto kLimit = static_cast<float>(engine::Texture::kMaxSize + 1);
    // Tested as floats before the casts below, because converting a float too large for int is
    // undefined. The limit is kMaxSize + 1 since the cast drops the fraction, so kMaxSize and a
    // half still fits.
    if (wF >= kLimit || hF >= kLimit)
        throw std::invalid_argument(std::string(who) + ": " + std::to_string(w) + " x " + std::to_string(h) +
                                    " times " + std::to_string(multiplierX) + " x " +
                                    std::to_string(multiplierY) + " is larger than the largest image");
    // The casts round down: 101 pixels times 1.4 give a width of 141 and an offset of 20, leaving
    // 20 on either side. The offset is at most half the growth, so the source fits inside.
    return {static_cast<int>(wF), static_cast<int>(hF), static_cast<int>((wF - static_cast<float>(w)) * 0.5f),
            static_cast<int>((hF - static_cast<float>(h)) * 0.5f)};
}

}  // namespace

float DrawUtils::Grayscale(const Color& color) {
    // The three weights add up to 1, so white comes out at about 1 and black at 0; pure red is
    // only 0.299. Alpha plays no part.
    const float greenAndRed = 0.587f * color.g + 0.299f * color.r;
    return greenAndRed + 0.114f * color.b;
}

float DrawUtils::Grayscale(Color32 pixel) {
    return Grayscale(engine::ToColor(pixel));
}

std::optional<RectInt> DrawUtils::ActiveArea(const Texture2D& tex) {
    const int width = tex.width(), height = tex.height();
    const std::uint8_t* pixels = tex.rawData().data();
    const auto row = [&](int y) { return pixels + static_cast<std::size_t>(y) * width * 4; };
    // The lowest and the highest active rows are found from below and from above; between them
    // only what lies beyond the box found so far can widen it, so the inside of the drawing's box
    // is never read.
    int minY = 0;
    while (minY < height && !AnyActive(row(minY), 0, width))
        ++minY;
    // No active row at all; past this point row minY is known to hold an active pixel.
    if (minY == height) return std::nullopt;
    int maxY = height - 1;
    // Stopping at minY is enough, as that row is active; a drawing one row high ends with maxY
    // equal to minY.
    while (maxY > minY && !AnyActive(row(maxY), 0, width))
        --maxY;
    int minX = FirstActive(row(minY), 0, width);
    int maxX = LastActive(row(minY), 0, width);
    for (int y = minY + 1; y <= maxY; ++y) {
        // Only the columns outside the box are searched, and a miss returns the present edge. With
        // a box of 10 to 20, a row active at 5 and 15 moves minX to 5; the search from 21 on finds
        // nothing and returns 20.
        minX = std::min(minX, FirstActive(row(y), 0, minX));
        maxX = std::max(maxX, LastActive(row(y), maxX + 1, width));
    }
    // Both edges are inclusive, hence the + 1: columns 5 to 20 are 16 wide.
    return RectInt{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

std::optional<RectInt> DrawUtils::LetterArea(const Texture2D& tex, float minAspect) {
    std::optional<RectInt> area = ActiveArea(tex);
    if (!area) return area;
    const auto widen = [minAspect](int& start, int& size, int other, int limit) {
        // A stroke 10 wide and 200 high with an aspect of 0.75 wants a width of 150. Capping at
        // the image size keeps the upper bound of the clamp below from going negative.
        const int wanted =
            std::min(limit, static_cast<int>(std::ceil(static_cast<float>(other) * minAspect)));
        if (size >= wanted) return;
        // Half of the added size goes before the drawing, 70 pixels in that example. A start of 30
        // would become -40 and is clamped to 0, so near an edge the drawing is no longer centred.
        start = std::clamp(start - (wanted - size) / 2, 0, limit - wanted);
        size = wanted;
    };
    RectInt& a = *area;
    // Only the shorter side grows; the longer one and the drawing's own pixels stay inside the
    // area.
    if (a.width < a.height)
        widen(a.x, a.width, a.height, tex.width());
    else
        widen(a.y, a.height, a.width, tex.height());
    return area;
}

std::unique_ptr<Texture2D> DrawUtils::CropActiveArea(const Texture2D& tex) {
    const std::optional<RectInt> area = ActiveArea(tex);
    if (!area)
        throw std::invalid_argument("DrawUtils.CropActiveArea: the " + std::to_string(tex.width()) + " x " +
                                    std::to_string(tex.height()) + " image has no active pixel to keep");
    return CropTexture(tex, area->x, area->y, area->width, area->height);
}

std::unique_ptr<Texture2D> DrawUtils::CropTexture(const Texture2D& tex, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("DrawUtils.CropTexture: the block " + BlockText(x, y, width, height) +
                                    " holds no pixel");
    // The sizes are compared by subtraction, because x + width could overflow int for huge
    // arguments; x and y are known not to be negative by then.
    if (x < 0 || y < 0 || width > tex.width() - x || height > tex.height() - y)
        throw std::out_of_range("DrawUtils.CropTexture: the block " + BlockText(x, y, width, height) +
                                " is not inside the " + std::to_string(tex.width()) + " x " +
                                std::to_string(tex.height()) + " image");
    auto cropped = std::make_unique<Texture2D>(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::uint8_t* from = tex.rawData().data();
    std::uint8_t* to = cropped->rawData().data();
    // Whole rows are copied, as the source rows are longer than the block's. In a source 100 wide,
    // a block at (10, 2) starts at pixel 210, byte 840.
    for (int row = 0; row < height; ++row)
        std::memcpy(
            to + row * rowBytes,
            from + (static_cast<std::size_t>(y + row) * tex.width() + static_cast<std::size_t>(x)) * 4,
            rowBytes);
    cropped->Apply();
    return cropped;
}

std::unique_ptr<Texture2D> DrawUtils::ExpandTexture(const Texture2D& tex, float multiplierX,
                                                    float multiplierY, const Color& fillColor) {
    const int w = tex.width(), h = tex.height();
    const Padding padded = PadBlock("DrawUtils.ExpandTexture", w, h, multiplierX, multiplierY);
    auto expanded = std::make_unique<Texture2D>(padded.width, padded.height);
    const Color32 fill = engine::ToColor32(fillColor);
    std::uint8_t* to = expanded->rawData().data();
    if (fill != Color32{})  // a new image is transparent black already
        for (std::size_t i = 0; i < expanded->rawData().size(); i += 4)
            std::memcpy(to + i, &fill, 4);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    const std::uint8_t* from = tex.rawData().data();
    // Runs after the fill and overwrites it; source pixels are copied with their alpha, not
    // blended with the fill colour.
    for (int row = 0; row < h; ++row)
        std::memcpy(to + (static_cast<std::size_t>(padded.offsetY + row) * padded.width + padded.offsetX) * 4,
                    from + row * rowBytes, rowBytes);
    expanded->Apply();
    return expanded;
}

std::unique_ptr<Texture2D> DrawUtils::ExpandTexture(const Texture2D& tex, float multiplier,
                                                    const Color& fillColor) {
    return ExpandTexture(tex, multiplier, multiplier, fillColor);
}

std::unique_ptr<Texture2D> DrawUtils::ResizeBlit(const engine::Texture& source, int newWidth, int newHeight) {
    engine::RenderTexture* target = engine::RenderTexture::GetTemporary(newWidth, newHeight);
    // ReadPixels names no source and takes the active render target, so the target has to be
    // active until it has been read, and may be released only afterwards.
    engine::RenderTexture::active = target;
    engine::Graphics::Blit(source, *target);
    auto resized = std::make_unique<Texture2D>(newWidth, newHeight);
    resized->ReadPixels(RectInt{0, 0, newWidth, newHeight}, 0, 0);
    resized->Apply();
    // Active ends up as nullptr whatever it was before; a caller that had a target set must set it
    // again.
    engine::RenderTexture::active = nullptr;
    engine::RenderTexture::ReleaseTemporary(target);
    return resized;
}

std::unique_ptr<Texture2D> DrawUtils::ExpandAndResize(const Texture2D& tex, const RectInt& area,
                                                      float multiplierX, float multiplierY,
                                                      const Color& fillColor, int newWidth, int newHeight) {
    // Same bounds rule as CropTexture, with an empty block refused as well, before any size is
    // computed from it.
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 ||
        area.width > tex.width() - area.x || area.height > tex.height() - area.y)
        throw std::out_of_range("DrawUtils.ExpandAndResize: the block " +
                                BlockText(area.x, area.y, area.width, area.height) + " is not inside the " +
                                std::to_string(tex.width()) + " x " + std::to_string(tex.height()) +
                                " image");
    const Padding padded =
        PadBlock("DrawUtils.ExpandAndResize", area.width, area.height, multiplierX, multiplierY);
    auto resized = std::make_unique<Texture2D>(newWidth, newHeight);  // throws for a bad size
    // Passes the crop and padding as numbers, so neither a cropped nor a padded image is made
    // here.
    engine::ScalePaddedBlock(tex,
                             engine::PaddedBlock{area, padded.width, padded.height, padded.offsetX,
                                                 padded.offsetY, engine::ToColor32(fillColor)},
                             *resized);
    return resized;
}

std::unique_ptr<Texture2D> DrawUtils::BlackWhite(const Texture2D& tex, float thresh) {
    auto result = std::make_unique<Texture2D>(tex.width(), tex.height());
    const std::uint8_t* from = tex.rawData().data();
    std::uint8_t* to = result->rawData().data();
    const std::size_t size = tex.rawData().size();
    for (std::size_t i = 0; i < size; i += 4) {
        // Strictly above: a gray equal to thresh becomes black, whereas the matrix recognizer
        // counts a cell equal to its threshold as ink.
        const bool white = Grayscale(Color32{from[i], from[i + 1], from[i + 2], from[i + 3]}) > thresh;
        const std::uint8_t level = white ? 255 : 0;
        to[i] = to[i + 1] = to[i + 2] = level;
        // The result is opaque everywhere, whatever alpha the source had.
        to[i + 3] = 255;
    }
    result->Apply();
    return result;
}

void DrawUtils::WritePNG(const Texture2D& tex, const std::string& name, const std::string& folderPath) {
    if (!developmentRun) return;
    // relative_path drops a leading root, so "/shots" means "shots" below the data folder.
    const fs::path folder = fs::path(folderPath).relative_path().lexically_normal();
    const fs::path file = (folder / (name + ".png")).lexically_normal();
    // After normalising, any ".." that climbs out stands at the front: "a/../../b" becomes "../b"
    // and is refused, while "a/../b" is just "b". The name itself may not contain a folder.
    const bool leaves = name.empty() || fs::path(name).has_parent_path() || name == "." || name == ".." ||
                        (!file.empty() && *file.begin() == "..") || file.has_root_path();
    if (leaves) {
        engine::Console::LogWarning("DrawUtils.WritePNG: \"" + folderPath + "\" + \"" + name +
                                    "\" does not name a file inside the data folder; nothing written");
        return;
    }
    const fs::path target = engine::Paths::DataFolder() / file;
    std::error_code made;
    // This overload reports through the error code instead of throwing. Its return value is
    // ignored because it is also false when the folder already exists.
    fs::create_directories(target.parent_path(), made);
    std::string error;
    // If the folder could not be made, SavePNG is not tried, and the message then comes from the
    // error code.
    if (made || !tex.SavePNG(target, error))
        engine::Console::LogWarning("DrawUtils.WritePNG: " + target.string() +
                                    " could not be written: " + (made ? made.message() : error));
}

// Applies to later WritePNG calls only; images refused while the flag was false are not kept for
// writing.
void DrawUtils::SetDevelopmentRun(bool development) {
    developmentRun = development;
}

bool DrawUtils::IsDevelopmentRun() {
    return developmentRun;
}

}  // namespace GAME::Scripts::Draw::Drawing
