#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>

// AreaCoverage: the weights of area-averaging along one axis, the one kernel Graphics::Blit and
// every fused scaling path share, so they give the same pixels. Lengths are whole numbers: target
// pixel i spans [i * sourceSize, (i + 1) * sourceSize) and source pixel s spans [s * targetSize,
// (s + 1) * targetSize), so the coverages of one target pixel add up to sourceSize and those of
// one source pixel to targetSize. Sizes are at least 1; indices outside them are a caller's bug.
// Everything is inline: the scaling paths ask once per pixel of a row or column.
namespace engine {

class AreaCoverage {
public:
    AreaCoverage(int sourceSize, int targetSize) : sourceSize_(sourceSize), targetSize_(targetSize) {
        assert(sourceSize > 0 && targetSize > 0 && "AreaCoverage: sizes must be at least 1");
    }

    int sourceSize() const { return sourceSize_; }
    int targetSize() const { return targetSize_; }

    // The source pixels target pixel i covers, first to last; each covers it by more than 0.
    int FirstSourceOf(int target) const { return Floor(std::int64_t{target} * sourceSize_, targetSize_); }
    int LastSourceOf(int target) const {
        return Floor(std::int64_t{target + 1} * sourceSize_ - 1, targetSize_);
    }
    // The target pixels source pixel s falls into, first to last; each gets more than 0 of it.
    int FirstTargetOf(int source) const { return Floor(std::int64_t{source} * targetSize_, sourceSize_); }
    int LastTargetOf(int source) const {
        return Floor(std::int64_t{source + 1} * targetSize_ - 1, sourceSize_);
    }
    // How much of target pixel i source pixel s covers, in the units above; 0 when they do not meet.
    std::uint32_t Coverage(int source, int target) const {
        const std::int64_t from =
            std::max(std::int64_t{target} * sourceSize_, std::int64_t{source} * targetSize_);
        const std::int64_t to =
            std::min(std::int64_t{target + 1} * sourceSize_, std::int64_t{source + 1} * targetSize_);
        return to > from ? static_cast<std::uint32_t>(to - from) : 0u;
    }

private:
    static int Floor(std::int64_t length, int unit) { return static_cast<int>(length / unit); }

    int sourceSize_;
    int targetSize_;
};

}  // namespace engine
