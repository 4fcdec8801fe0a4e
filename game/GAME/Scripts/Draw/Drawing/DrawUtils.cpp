#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <engine/core/Console.h>
#include <engine/data/Paths.h>
#include <engine/render/AreaCoverage.h>
#include <engine/render/Graphics.h>
#include <engine/render/RenderTexture.h>

namespace GAME::Scripts::Draw::Drawing {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Color32;
using engine::RectInt;
using engine::Texture2D;

bool developmentRun = false;

std::string BlockText(int x, int y, int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height) + " at (" + std::to_string(x) + ", " +
           std::to_string(y) + ")";
}

// The pixel scans below read stored bytes as wider words and vectors, in memory order.
static_assert(std::endian::native == std::endian::little, "the pixel scans assume little-endian words");

// The colour bytes (red, green, blue; not alpha) of two stored pixels read as one 64-bit word.
constexpr std::uint64_t kColourMask = 0x00ffffff00ffffffull;

std::uint64_t Word(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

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
    for (; x + 8 <= last; x += 8) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
        a |= Word(p);
        b |= Word(p + 8);
        c |= Word(p + 16);
        d |= Word(p + 24);
    }
    if (((a | b | c | d) & kColourMask) != 0) return true;
    for (; x < last; ++x)
        if (PixelActive(row, x)) return true;
    return false;
}

// The first active pixel of [first, last), or last when there is none. Most rows of a capture
// have nothing beside the box found so far, which one AnyActive over the range settles.
int FirstActive(const std::uint8_t* row, int first, int last) {
    if (!AnyActive(row, first, last)) return last;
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
    for (int x = last; x > first; x -= 8) {
        const int begin = std::max(x - 8, first);
        if (!AnyActive(row, begin, x)) continue;
        for (int i = x - 1; i >= begin; --i)
            if (PixelActive(row, i)) return i;
    }
    return first - 1;
}

// Coverage of the area average along one axis, the engine's kernel (AreaCoverage.h) that
// Graphics::Blit uses, listed source pixel by source pixel. Only the source pixels of the block
// [blockStart, blockStart + blockSize) are listed.
struct BlockAxis {
    struct Share {
        int target;
        std::uint32_t coverage;
    };
    std::vector<int> begin;            // per block pixel: its first share; one extra entry at the end
    std::vector<Share> shares;         // (target pixel, coverage) pairs, block pixel by block pixel
    std::vector<std::uint64_t> block;  // per target pixel: the coverage the block gives it in all
};

BlockAxis MakeBlockAxis(int sourceSize, int targetSize, int blockStart, int blockSize) {
    BlockAxis axis;
    axis.begin.reserve(static_cast<std::size_t>(blockSize) + 1);
    axis.block.assign(static_cast<std::size_t>(targetSize), 0);
    const engine::AreaCoverage coverage(sourceSize, targetSize);
    for (int b = 0; b < blockSize; ++b) {
        axis.begin.push_back(static_cast<int>(axis.shares.size()));
        const int source = blockStart + b;
        const int last = coverage.LastTargetOf(source);
        for (int i = coverage.FirstTargetOf(source); i <= last; ++i) {
            const std::uint32_t cover = coverage.Coverage(source, i);
            axis.shares.push_back({i, cover});
            axis.block[static_cast<std::size_t>(i)] += cover;
        }
    }
    axis.begin.push_back(static_cast<int>(axis.shares.size()));
    return axis;
}

// The block's pixels along one row, split by target column: the pixels wholly inside target i
// form the run [runStart[i], runEnd[i]); every pixel shared between two targets (or, when scaling
// up, spread over several) is a part with its own coverage.
struct ColumnRuns {
    struct Part {
        int pixel;
        int target;
        std::uint32_t coverage;
    };
    std::vector<int> runStart, runEnd;
    std::vector<Part> parts;
};

ColumnRuns MakeColumnRuns(const BlockAxis& across, int targetWidth, std::uint32_t whole) {
    ColumnRuns runs;
    runs.runStart.assign(static_cast<std::size_t>(targetWidth), 0);
    runs.runEnd.assign(static_cast<std::size_t>(targetWidth), 0);
    for (int b = 0; b + 1 < static_cast<int>(across.begin.size()); ++b) {
        const int first = across.begin[b], count = across.begin[b + 1] - first;
        if (count == 1 && across.shares[first].coverage == whole) {
            const auto i = static_cast<std::size_t>(across.shares[first].target);
            if (runs.runStart[i] == runs.runEnd[i]) runs.runStart[i] = b;
            runs.runEnd[i] = b + 1;
            continue;
        }
        for (int k = first; k < first + count; ++k)
            runs.parts.push_back({b, across.shares[k].target, across.shares[k].coverage});
    }
    return runs;
}

// Small vectors of channel values; GCC and Clang lower them to SSE or NEON.
using Channels16 = std::uint8_t __attribute__((vector_size(16)));  // four pixels
using Wide8 = std::uint16_t __attribute__((vector_size(16)));      // channels of two pixels
using Sums4 = std::uint32_t __attribute__((vector_size(16)));      // one pixel's channel sums

// Interleaving with zeros widens each lane to twice its size without a conversion per lane.
Wide8 LowHalf(Channels16 v) {
    const Channels16 zero{};
    return reinterpret_cast<Wide8>(
        __builtin_shufflevector(v, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}
Wide8 HighHalf(Channels16 v) {
    const Channels16 zero{};
    return reinterpret_cast<Wide8>(
        __builtin_shufflevector(v, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}
Sums4 Widen(Wide8 v) {
    const Wide8 zero{};
    return reinterpret_cast<Sums4>(__builtin_shufflevector(v, zero, 0, 8, 1, 9, 2, 10, 3, 11)) +
           reinterpret_cast<Sums4>(__builtin_shufflevector(v, zero, 4, 12, 5, 13, 6, 14, 7, 15));
}

// Channels16 & kKeep[n] keeps the first n pixels of a chunk.
constexpr std::uint8_t kKeep[4][16] = {
    {},
    {255, 255, 255, 255},
    {255, 255, 255, 255, 255, 255, 255, 255},
    {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
};

Sums4 PixelChannels(const std::uint8_t* p) {
    return Sums4{p[0], p[1], p[2], p[3]};
}

// The channel sums of pixels [first, last) of one row; `end` is the end of the image's bytes.
// Sixteen-bit lanes take two values of at most 255 per four pixels, so they are emptied into the
// 32-bit sums every 128 steps. The last one to three pixels are one more step: a whole chunk with
// the pixels past the run masked off (read pixel by pixel at the very end of the image).
Sums4 SumRun(const std::uint8_t* row, int first, int last, const std::uint8_t* end) {
    Sums4 sum{};
    const std::uint8_t* p = row + static_cast<std::size_t>(first) * 4;
    int steps = (last - first) / 4;
    const int tail = (last - first) % 4;
    while (steps > 0) {
        const int batch = std::min(steps, 128);
        Wide8 lanes{};
        for (int i = 0; i < batch; ++i, p += 16) {
            Channels16 four;
            std::memcpy(&four, p, sizeof four);
            lanes += LowHalf(four) + HighHalf(four);
        }
        sum += Widen(lanes);
        steps -= batch;
    }
    if (tail == 0) return sum;
    if (end - p < 16) {
        for (int x = 0; x < tail; ++x, p += 4)
            sum += PixelChannels(p);
        return sum;
    }
    Channels16 four, keep;
    std::memcpy(&four, p, sizeof four);
    std::memcpy(&keep, kKeep[tail], sizeof keep);
    four &= keep;
    return sum + Widen(LowHalf(four) + HighHalf(four));
}

// One row of the block reduced to the target's width: per target column the channel sums of its
// pixels, each weighted by the coverage it gives that column.
void ReduceRow(const std::uint8_t* row, const std::uint8_t* end, const ColumnRuns& runs, std::uint32_t whole,
               std::vector<Sums4>& out) {
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = SumRun(row, runs.runStart[i], runs.runEnd[i], end) * whole;
    for (const ColumnRuns::Part& part : runs.parts)
        out[static_cast<std::size_t>(part.target)] +=
            PixelChannels(row + static_cast<std::size_t>(part.pixel) * 4) * part.coverage;
}

// The padded image ExpandTexture makes of a w x h image, in single precision as the recognizers'
// multipliers expect: its size and where the source sits in it.
struct Padding {
    int width, height, offsetX, offsetY;
};

Padding PadBlock(const char* who, int w, int h, float multiplierX, float multiplierY) {
    if (!(multiplierX >= 1.0f) || !(multiplierY >= 1.0f))
        throw std::invalid_argument(std::string(who) + ": multipliers must be 1 or more, got " +
                                    std::to_string(multiplierX) + " and " + std::to_string(multiplierY));
    const float wF = static_cast<float>(w) * multiplierX;
    const float hF = static_cast<float>(h) * multiplierY;
    constexpr auto kLimit = static_cast<float>(engine::Texture::kMaxSize + 1);
    if (wF >= kLimit || hF >= kLimit)
        throw std::invalid_argument(std::string(who) + ": " + std::to_string(w) + " x " + std::to_string(h) +
                                    " times " + std::to_string(multiplierX) + " x " +
                                    std::to_string(multiplierY) + " is larger than the largest image");
    return {static_cast<int>(wF), static_cast<int>(hF), static_cast<int>((wF - static_cast<float>(w)) * 0.5f),
            static_cast<int>((hF - static_cast<float>(h)) * 0.5f)};
}

// Per target pixel and channel, the sum of coverage x value over the block's pixels. Rows are
// reduced across first, then added into the target rows they cover. A padded pixel wholly inside
// one target column covers targetWidth units of it, and a row wholly inside one target row
// targetHeight units: such rows are added up plainly in 32 bits (emptied before they could
// overflow) and multiplied once.
std::vector<std::uint64_t> SumBlock(const Texture2D& tex, const RectInt& area, const BlockAxis& across,
                                    const BlockAxis& down, int targetWidth, int targetHeight) {
    const auto wholeAcross = static_cast<std::uint32_t>(targetWidth);
    const auto wholeDown = static_cast<std::uint32_t>(targetHeight);
    const ColumnRuns runs = MakeColumnRuns(across, targetWidth, wholeAcross);
    const std::uint64_t rowLimit =
        0xffffffffull / (255ull * wholeAcross * static_cast<std::uint64_t>(area.width));
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(targetWidth) * targetHeight * 4, 0);
    std::vector<Sums4> reduced(static_cast<std::size_t>(targetWidth)), plain(reduced.size());
    int plainTarget = -1;
    std::uint64_t plainRows = 0;
    const auto addInto = [&](int target, std::uint64_t cover, const std::vector<Sums4>& values) {
        std::uint64_t* out = &sums[static_cast<std::size_t>(target) * targetWidth * 4];
        for (std::size_t i = 0; i < values.size(); ++i)
            for (int c = 0; c < 4; ++c)
                out[i * 4 + c] += cover * values[i][c];
    };
    const auto flushPlain = [&] {
        if (plainTarget >= 0) addInto(plainTarget, wholeDown, plain);
        std::fill(plain.begin(), plain.end(), Sums4{});
        plainTarget = -1;
        plainRows = 0;
    };
    const std::uint8_t* pixels = tex.rawData().data();
    const std::uint8_t* end = pixels + tex.rawData().size();
    for (int by = 0; by < area.height; ++by) {
        const std::size_t first =
            static_cast<std::size_t>(area.y + by) * tex.width() + static_cast<std::size_t>(area.x);
        ReduceRow(pixels + first * 4, end, runs, wholeAcross, reduced);
        for (int k = down.begin[by]; k < down.begin[by + 1]; ++k) {
            const BlockAxis::Share& share = down.shares[k];
            if (share.coverage != wholeDown) {
                addInto(share.target, share.coverage, reduced);
                continue;
            }
            if (share.target != plainTarget || plainRows >= rowLimit) flushPlain();
            plainTarget = share.target;
            ++plainRows;
            for (std::size_t i = 0; i < reduced.size(); ++i)
                plain[i] += reduced[i];
        }
    }
    flushPlain();
    return sums;
}

}  // namespace

float DrawUtils::Grayscale(const Color& color) {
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
    if (minY == height) return std::nullopt;
    int maxY = height - 1;
    while (maxY > minY && !AnyActive(row(maxY), 0, width))
        --maxY;
    int minX = FirstActive(row(minY), 0, width);
    int maxX = LastActive(row(minY), 0, width);
    for (int y = minY + 1; y <= maxY; ++y) {
        minX = std::min(minX, FirstActive(row(y), 0, minX));
        maxX = std::max(maxX, LastActive(row(y), maxX + 1, width));
    }
    return RectInt{minX, minY, maxX - minX + 1, maxY - minY + 1};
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
    if (x < 0 || y < 0 || width > tex.width() - x || height > tex.height() - y)
        throw std::out_of_range("DrawUtils.CropTexture: the block " + BlockText(x, y, width, height) +
                                " is not inside the " + std::to_string(tex.width()) + " x " +
                                std::to_string(tex.height()) + " image");
    auto cropped = std::make_unique<Texture2D>(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::uint8_t* from = tex.rawData().data();
    std::uint8_t* to = cropped->rawData().data();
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
    engine::RenderTexture::active = target;
    engine::Graphics::Blit(source, *target);
    auto resized = std::make_unique<Texture2D>(newWidth, newHeight);
    resized->ReadPixels(RectInt{0, 0, newWidth, newHeight}, 0, 0);
    resized->Apply();
    engine::RenderTexture::active = nullptr;
    engine::RenderTexture::ReleaseTemporary(target);
    return resized;
}

std::unique_ptr<Texture2D> DrawUtils::ExpandAndResize(const Texture2D& tex, const RectInt& area,
                                                      float multiplierX, float multiplierY,
                                                      const Color& fillColor, int newWidth, int newHeight) {
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 ||
        area.width > tex.width() - area.x || area.height > tex.height() - area.y)
        throw std::out_of_range("DrawUtils.ExpandAndResize: the block " +
                                BlockText(area.x, area.y, area.width, area.height) + " is not inside the " +
                                std::to_string(tex.width()) + " x " + std::to_string(tex.height()) +
                                " image");
    const Padding padded =
        PadBlock("DrawUtils.ExpandAndResize", area.width, area.height, multiplierX, multiplierY);
    auto resized = std::make_unique<Texture2D>(newWidth, newHeight);  // throws for a bad size
    const BlockAxis across = MakeBlockAxis(padded.width, newWidth, padded.offsetX, area.width);
    const BlockAxis down = MakeBlockAxis(padded.height, newHeight, padded.offsetY, area.height);
    const std::vector<std::uint64_t> sums = SumBlock(tex, area, across, down, newWidth, newHeight);

    // The fill covers what the block leaves of each target pixel; the mean rounds as Blit's does.
    const Color32 fill = engine::ToColor32(fillColor);
    const std::uint64_t fillValue[4] = {fill.r, fill.g, fill.b, fill.a};
    const std::uint64_t total = std::uint64_t(padded.width) * std::uint64_t(padded.height);
    std::uint8_t* out = resized->rawData().data();
    for (int j = 0; j < newHeight; ++j)
        for (int i = 0; i < newWidth; ++i) {
            const std::uint64_t fillCover = total - across.block[i] * down.block[j];
            const std::uint64_t* sum = &sums[(static_cast<std::size_t>(j) * newWidth + i) * 4];
            for (int c = 0; c < 4; ++c)
                *out++ = static_cast<std::uint8_t>((sum[c] + fillValue[c] * fillCover + total / 2) / total);
        }
    resized->Apply();
    return resized;
}

std::unique_ptr<Texture2D> DrawUtils::BlackWhite(const Texture2D& tex, float thresh) {
    auto result = std::make_unique<Texture2D>(tex.width(), tex.height());
    const std::uint8_t* from = tex.rawData().data();
    std::uint8_t* to = result->rawData().data();
    const std::size_t size = tex.rawData().size();
    for (std::size_t i = 0; i < size; i += 4) {
        const bool white = Grayscale(Color32{from[i], from[i + 1], from[i + 2], from[i + 3]}) > thresh;
        const std::uint8_t level = white ? 255 : 0;
        to[i] = to[i + 1] = to[i + 2] = level;
        to[i + 3] = 255;
    }
    result->Apply();
    return result;
}

void DrawUtils::WritePNG(const Texture2D& tex, const std::string& name, const std::string& folderPath) {
    if (!developmentRun) return;
    const fs::path folder = fs::path(folderPath).relative_path().lexically_normal();
    const fs::path file = (folder / (name + ".png")).lexically_normal();
    const bool leaves = name.empty() || fs::path(name).has_parent_path() || name == "." || name == ".." ||
                        (!file.empty() && *file.begin() == "..") || file.has_root_path();
    if (leaves) {
        engine::Console::LogWarning("DrawUtils.WritePNG: \"" + folderPath + "\" + \"" + name +
                                    "\" does not name a file inside the data folder; nothing written");
        return;
    }
    const fs::path target = engine::Paths::DataFolder() / file;
    std::error_code made;
    fs::create_directories(target.parent_path(), made);
    std::string error;
    if (made || !tex.SavePNG(target, error))
        engine::Console::LogWarning("DrawUtils.WritePNG: " + target.string() +
                                    " could not be written: " + (made ? made.message() : error));
}

void DrawUtils::SetDevelopmentRun(bool development) {
    developmentRun = development;
}

bool DrawUtils::IsDevelopmentRun() {
    return developmentRun;
}

}  // namespace GAME::Scripts::Draw::Drawing
