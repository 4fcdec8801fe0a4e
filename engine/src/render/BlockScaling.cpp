#include "engine/render/BlockScaling.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/AreaCoverage.h"

namespace engine {
namespace {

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
    const AreaCoverage coverage(sourceSize, targetSize);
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

void ScalePaddedBlock(const Texture2D& source, const PaddedBlock& block, Texture2D& target) {
    const RectInt& area = block.area;
    assert(area.width > 0 && area.height > 0 && area.x >= 0 && area.y >= 0 &&
           area.x + area.width <= source.width() && area.y + area.height <= source.height() &&
           block.offsetX + area.width <= block.canvasWidth &&
           block.offsetY + area.height <= block.canvasHeight &&
           "ScalePaddedBlock: the block leaves the source or the canvas");
    const int newWidth = target.width(), newHeight = target.height();
    const BlockAxis across = MakeBlockAxis(block.canvasWidth, newWidth, block.offsetX, area.width);
    const BlockAxis down = MakeBlockAxis(block.canvasHeight, newHeight, block.offsetY, area.height);
    const std::vector<std::uint64_t> sums = SumBlock(source, area, across, down, newWidth, newHeight);

    // The fill covers what the block leaves of each target pixel; the mean rounds as Blit's does.
    const std::uint64_t fillValue[4] = {block.fill.r, block.fill.g, block.fill.b, block.fill.a};
    const std::uint64_t total = std::uint64_t(block.canvasWidth) * std::uint64_t(block.canvasHeight);
    std::uint8_t* out = target.rawData().data();
    for (int j = 0; j < newHeight; ++j)
        for (int i = 0; i < newWidth; ++i) {
            const std::uint64_t fillCover = total - across.block[i] * down.block[j];
            const std::uint64_t* sum = &sums[(static_cast<std::size_t>(j) * newWidth + i) * 4];
            for (int c = 0; c < 4; ++c)
                *out++ = static_cast<std::uint8_t>((sum[c] + fillValue[c] * fillCover + total / 2) / total);
        }
    target.Apply();
}

}  // namespace engine
