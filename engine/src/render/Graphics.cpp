#include "engine/render/Graphics.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/render/AreaCoverage.h"

namespace engine {
namespace {

// The source pixels one target pixel covers along one axis, with their coverage (AreaCoverage.h),
// laid out for the summing passes below.
struct AxisWeights {
    std::vector<int> first;   // first source pixel of each target pixel
    std::vector<int> offset;  // where its coverages start in `weight`; one extra entry at the end
    std::vector<std::uint32_t> weight;
};

AxisWeights MakeWeights(int sourceSize, int targetSize) {
    AxisWeights w;
    w.first.resize(targetSize);
    w.offset.resize(targetSize + 1);
    const AreaCoverage coverage(sourceSize, targetSize);
    for (int i = 0; i < targetSize; ++i) {
        w.first[i] = coverage.FirstSourceOf(i);
        w.offset[i] = static_cast<int>(w.weight.size());
        const int last = coverage.LastSourceOf(i);
        for (int s = w.first[i]; s <= last; ++s)
            w.weight.push_back(coverage.Coverage(s, i));
    }
    w.offset[targetSize] = static_cast<int>(w.weight.size());
    return w;
}

// out += weight x in, over n values (8-bit channels or 16-bit sums). Blocks of a fixed length let
// the compiler use vector instructions without a cost model that allows loops of unknown length.
template <class In>
void AddWeighted(std::uint32_t* __restrict out, const In* __restrict in, std::size_t n,
                 std::uint32_t weight) {
    constexpr std::size_t kBlock = 16;
    std::size_t v = 0;
    for (; v + kBlock <= n; v += kBlock)
        for (std::size_t k = 0; k < kBlock; ++k)
            out[v + k] += weight * in[v + k];
    for (; v < n; ++v)
        out[v] += weight * in[v];
}

// out += in, over n values. 16-bit sums hold up to 257 rows of bytes and halve the traffic.
void AddPlain(std::uint16_t* __restrict out, const std::uint8_t* __restrict in, std::size_t n) {
    constexpr std::size_t kBlock = 16;
    std::size_t v = 0;
    for (; v + kBlock <= n; v += kBlock)
        for (std::size_t k = 0; k < kBlock; ++k)
            out[v + k] += in[v + k];
    for (; v < n; ++v)
        out[v] += in[v];
}

// The source reduced to the target's height: for each target row and each source column and
// channel, the sum of coverage x value over the source rows it covers (at most 255 x sourceHeight,
// well inside 32 bits). Runs along whole rows, which keeps it a straight pass over the bytes.
std::vector<std::uint32_t> ReduceColumns(const Texture& source, const AxisWeights& down, int targetHeight) {
    constexpr int kRowsPerFlush = 257;  // 257 x 255 is the most a 16-bit sum holds
    const std::size_t rowValues = static_cast<std::size_t>(source.width()) * 4;
    const auto fullWeight = static_cast<std::uint32_t>(targetHeight);  // a source row wholly inside
    std::vector<std::uint32_t> reduced(rowValues * targetHeight, 0);
    std::vector<std::uint16_t> wholeRows(rowValues);
    const std::uint8_t* in = source.rawData().data();
    for (int j = 0; j < targetHeight; ++j) {
        std::uint32_t* out = reduced.data() + rowValues * j;
        const std::uint8_t* row = in + rowValues * down.first[j];
        // Rows wholly inside all weigh the same: add them up first, weigh the sum once.
        int pending = 0;
        auto flush = [&] {
            AddWeighted(out, wholeRows.data(), rowValues, fullWeight);
            std::fill(wholeRows.begin(), wholeRows.end(), 0);
            pending = 0;
        };
        for (int k = down.offset[j]; k < down.offset[j + 1]; ++k, row += rowValues) {
            if (down.weight[k] != fullWeight) {
                AddWeighted(out, row, rowValues, down.weight[k]);
                continue;
            }
            AddPlain(wholeRows.data(), row, rowValues);
            if (++pending == kRowsPerFlush) flush();
        }
        if (pending > 0) flush();
    }
    return reduced;
}

}  // namespace

void Graphics::Blit(const Texture& source, RenderTexture& target) {
    assert(static_cast<const Object*>(&source) != static_cast<const Object*>(&target) &&
           "Graphics::Blit: source and target must differ");
    const int tw = target.width(), th = target.height();
    const AxisWeights across = MakeWeights(source.width(), tw);
    const AxisWeights down = MakeWeights(source.height(), th);
    const std::vector<std::uint32_t> columns = ReduceColumns(source, down, th);

    // Each target pixel's sum is over sourceWidth x sourceHeight units of coverage in all. The sums
    // are whole numbers below 2^37, which doubles hold exactly, and a double division rounds
    // correctly, so flooring it gives the same rounded mean as integer division would.
    const std::uint64_t total = std::uint64_t(source.width()) * std::uint64_t(source.height());
    const double half = static_cast<double>(total / 2), divisor = static_cast<double>(total);
    const std::size_t rowValues = static_cast<std::size_t>(source.width()) * 4;
    std::uint8_t* out = target.pixels().data();
    for (int j = 0; j < th; ++j) {
        const std::uint32_t* row = columns.data() + rowValues * j;
        for (int i = 0; i < tw; ++i, out += 4) {
            const std::uint32_t* p = row + static_cast<std::size_t>(across.first[i]) * 4;
            double sum[4] = {0, 0, 0, 0};
            for (int k = across.offset[i]; k < across.offset[i + 1]; ++k, p += 4) {
                const double w = across.weight[k];
                for (int c = 0; c < 4; ++c)
                    sum[c] += w * p[c];
            }
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>((sum[c] + half) / divisor);
        }
    }
    target.MarkRendered();
}

}  // namespace engine
