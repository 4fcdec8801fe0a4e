#include "physics/PhysicsGrid.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

// Cell coordinates are kept within 21 bits each side of the median centre, so that a cell packs
// into one 64-bit key.
constexpr int kReach = 1 << 20;
constexpr float kMinCellSize = 1e-3f;  // world units; below this, points and slivers share cells
// Bounds grow by this share of their coordinates (plus a fixed floor), so that a hit point rounded
// just outside its collider's bounds is still in one of its cells.
constexpr float kMarginPerUnit = 1e-5f;

// The cell size and origin come from medians of an even sample of the items: enough to find the
// typical size and the middle of the crowd, at a cost that does not grow with the crowd.
constexpr std::size_t kSample = 63;

// The flat array is used when the occupied box has at most this many cells per (item, cell) entry,
// plus a few: a crowd fills its box well, a crowd and one far-off item do not.
constexpr std::uint64_t kDenseSlotsPerEntry = 4;
constexpr std::uint64_t kDenseSlotsAlways = 256;

// std::floor for a value within the reach, where the cast is exact: cheaper than std::floor on
// processors without a rounding instruction, and this runs six times per collider per step.
int FloorWithinReach(float value) {
    const int truncated = static_cast<int>(value);
    return truncated - (static_cast<float>(truncated) > value);
}

float Median(std::vector<float>& values) {
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

void PhysicsGrid::Rebuild(const std::vector<Bounds>& bounds, const std::vector<std::uint8_t>& layers) {
    Clear();
    layers_ = &layers;
    if (bounds.empty()) return;
    ChooseCells(bounds);
    const std::size_t entries = PlaceItems(bounds);
    PrepareTable(entries);
    SortIntoCells(entries);
    GroupByLayer();
}

// Within each cell, items stay in item order inside their layer's run (a stable insertion sort:
// cells hold a handful, and a cell of one layer is passed over at once).
void PhysicsGrid::GroupByLayer() {
    const std::vector<std::uint8_t>& layers = *layers_;
    for (const Cell& cell : cells_) {
        std::uint32_t* items = items_.data() + cell.first;
        for (std::uint32_t i = 1; i < cell.count; ++i) {
            const std::uint32_t item = items[i];
            std::uint32_t j = i;
            for (; j > 0 && layers[items[j - 1]] > layers[item]; --j)
                items[j] = items[j - 1];
            items[j] = item;
        }
    }
}

void PhysicsGrid::Clear() {
    for (std::uint32_t slot : usedSlots_)
        table_[slot] = Slot{};
    usedSlots_.clear();
    cells_.clear();
    placed_.clear();
    entryCells_.clear();
    items_.clear();
    large_.clear();
    lows_.clear();
    isLarge_.clear();
    denseMode_ = false;
    griddedCount_ = 0;
    occupiedLow_ = glm::ivec3(0);
    occupiedHigh_ = glm::ivec3(-1);
}

namespace {

// The cells a box covers, or false when it lies beyond the grid's reach. A plain function of
// plain floats, inlined into PlaceItems: this runs for every item at every step.
bool CellRange(const Bounds& bounds, const glm::vec3& origin, float inverseCellSize, glm::ivec3& low,
               glm::ivec3& high) {
    constexpr float kLowest = -static_cast<float>(kReach), kHighest = static_cast<float>(kReach);
    float from[3], to[3];
    bool within = true;  // also false for NaN
    for (int axis = 0; axis < 3; ++axis) {
        const float min = bounds.min[axis], max = bounds.max[axis];
        const float margin = kMarginPerUnit * (1.0f + std::max(std::fabs(min), std::fabs(max)));
        from[axis] = (min - origin[axis] - margin) * inverseCellSize;
        to[axis] = (max - origin[axis] + margin) * inverseCellSize;
        within &= (from[axis] >= kLowest) & (to[axis] < kHighest);
    }
    if (!within) return false;
    low = glm::ivec3(FloorWithinReach(from[0]), FloorWithinReach(from[1]), FloorWithinReach(from[2]));
    high = glm::ivec3(FloorWithinReach(to[0]), FloorWithinReach(to[1]), FloorWithinReach(to[2]));
    return true;
}

}  // namespace

inline int PhysicsGrid::Cells(const glm::ivec3& low, const glm::ivec3& high) {
    const glm::ivec3 span = high - low + 1;
    // Long thin items overflow int when multiplied out; they are large either way.
    if (span.x > kMaxCellsPerItem || span.y > kMaxCellsPerItem || span.z > kMaxCellsPerItem)
        return kMaxCellsPerItem + 1;
    return span.x * span.y * span.z;
}

// Gives each item its cell range, or a place on the large list; returns the (item, cell) count.
// Each range is written once, straight where it is kept: reading back a value just stored piece
// by piece stalls the processor, and this runs for every collider at every step.
std::size_t PhysicsGrid::PlaceItems(const std::vector<Bounds>& bounds) {
    std::size_t entries = 0;
    const std::uint32_t count = static_cast<std::uint32_t>(bounds.size());
    lows_.resize(count);  // read only for gridded items, each set here
    isLarge_.assign(count, 0);
    placed_.resize(count);
    std::uint32_t gridded = 0;
    glm::ivec3 lowest(std::numeric_limits<int>::max()), highest(std::numeric_limits<int>::min());
    for (std::uint32_t i = 0; i < count; ++i) {
        Placed& p = placed_[gridded];
        if (!CellRange(bounds[i], origin_, inverseCellSize_, p.low, p.high)) {
            large_.push_back(i);
            isLarge_[i] = 1;
            continue;
        }
        const int cells = Cells(p.low, p.high);
        if (cells > kMaxCellsPerItem) {
            large_.push_back(i);
            isLarge_[i] = 1;
            continue;
        }
        p.item = i;
        lows_[i] = p.low;
        entries += static_cast<std::size_t>(cells);
        lowest = glm::min(lowest, p.low);
        highest = glm::max(highest, p.high);
        ++gridded;
    }
    placed_.resize(gridded);
    griddedCount_ = gridded;
    if (gridded != 0) {
        occupiedLow_ = lowest;
        occupiedHigh_ = highest;
    }
    return entries;
}

// A counting sort: count each cell's items, give each cell its run in items_, then fill the runs.
// Cells run in the order they were first met (hashed) or in box order (dense); items keep item
// order within each cell.
void PhysicsGrid::SortIntoCells(std::size_t entries) {
    if (denseMode_)
        CountDense(entries);
    else
        CountHashed(entries);
    std::uint32_t first = 0;
    for (Cell& cell : cells_) {
        cell.first = first;
        first += cell.count;
        cell.count = 0;
    }
    items_.resize(entries);
    if (denseMode_) {
        for (std::size_t entry = 0; entry < entries; ++entry) {
            Cell& cell = cells_[dense_[entrySlots_[entry]] - 1];
            items_[cell.first + cell.count++] = entryItems_[entry];
        }
        return;
    }
    std::size_t entry = 0;
    for (const Placed& p : placed_) {
        for (int n = Cells(p.low, p.high); n > 0; --n) {
            Cell& cell = cells_[entryCells_[entry++]];
            items_[cell.first + cell.count++] = p.item;
        }
    }
}

// Counts into the flat array, then numbers the occupied cells in box order.
void PhysicsGrid::CountDense(std::size_t entries) {
    entrySlots_.resize(entries);
    entryItems_.resize(entries);
    // Each (item, slot) is noted as it is counted, so the fill is one flat pass.
    std::size_t entry = 0;
    ForEachDenseSlot([&](const Placed& p, std::uint32_t slot) {
        ++dense_[slot];
        entrySlots_[entry] = slot;
        entryItems_[entry++] = p.item;
    });
    std::uint32_t index = 0;
    for (int z = occupiedLow_.z; z <= occupiedHigh_.z; ++z)
        for (int y = occupiedLow_.y; y <= occupiedHigh_.y; ++y)
            for (int x = occupiedLow_.x; x <= occupiedHigh_.x; ++x, ++index) {
                const std::uint32_t count = dense_[index];
                if (count == 0) continue;
                cells_.push_back({Key({x, y, z}), 0, count});
                dense_[index] = static_cast<std::uint32_t>(cells_.size());
            }
}

void PhysicsGrid::CountHashed(std::size_t entries) {
    entryCells_.reserve(entries);
    for (const Placed& p : placed_)
        for (int z = p.low.z; z <= p.high.z; ++z)
            for (int y = p.low.y; y <= p.high.y; ++y)
                for (int x = p.low.x; x <= p.high.x; ++x)
                    entryCells_.push_back(Insert(Key({x, y, z})));
}

void PhysicsGrid::ChooseCells(const std::vector<Bounds>& bounds) {
    const std::size_t stride = std::max<std::size_t>(1, bounds.size() / kSample);
    scratch_.clear();
    for (std::size_t i = 0; i < bounds.size(); i += stride) {
        const glm::vec3 extent = bounds[i].max - bounds[i].min;
        scratch_.push_back(std::max({extent.x, extent.y, extent.z}));
    }
    cellSize_ = std::max(kCellsPerTypicalItem * Median(scratch_), kMinCellSize);
    inverseCellSize_ = 1.0f / cellSize_;
    for (int axis = 0; axis < 3; ++axis) {
        scratch_.clear();
        for (std::size_t i = 0; i < bounds.size(); i += stride)
            scratch_.push_back((bounds[i].min[axis] + bounds[i].max[axis]) * 0.5f);
        origin_[axis] = Median(scratch_) - cellSize_ * 0.5f;
    }
}

void PhysicsGrid::PrepareTable(std::size_t entries) {
    if (placed_.empty()) return;
    // A flat array over the occupied box when it costs no more than a few slots per entry.
    const glm::ivec3 span = occupiedHigh_ - occupiedLow_ + 1;
    const std::uint64_t volume = static_cast<std::uint64_t>(span.x) * static_cast<std::uint64_t>(span.y) *
                                 static_cast<std::uint64_t>(span.z);
    if (volume <= kDenseSlotsPerEntry * entries + kDenseSlotsAlways) {
        denseMode_ = true;
        denseSpan_ = span;
        dense_.assign(volume, kEmpty);
        return;
    }
    // At most half full, so probes stay short; shrunk again when a crowd has gone.
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, entries * 2));
    if (table_.size() < wanted || table_.size() > wanted * 8) table_.assign(wanted, Slot{});
}

std::uint64_t PhysicsGrid::Key(const glm::ivec3& cell) {
    auto field = [](int c) { return static_cast<std::uint64_t>(c + kReach) & 0x1fffff; };
    return field(cell.x) | field(cell.y) << 21 | field(cell.z) << 42;
}

glm::ivec3 PhysicsGrid::CellOfKey(std::uint64_t key) {
    auto field = [key](int shift) { return static_cast<int>((key >> shift) & 0x1fffff) - kReach; };
    return {field(0), field(21), field(42)};
}

std::uint32_t PhysicsGrid::Insert(std::uint64_t key) {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = (key * 0x9E3779B97F4A7C15ull) >> 32 & mask;; slot = (slot + 1) & mask) {
        Slot& found = table_[slot];
        if (found.key == kNoCell) {
            found = Slot{key, static_cast<std::uint32_t>(cells_.size())};
            cells_.push_back({key, 0, 1});
            usedSlots_.push_back(static_cast<std::uint32_t>(slot));
            return found.cell;
        }
        if (found.key == key) {
            ++cells_[found.cell].count;
            return found.cell;
        }
    }
}

PhysicsGrid::Items PhysicsGrid::Find(const glm::ivec3& cellIndex) const {
    if (denseMode_) {
        if (glm::any(glm::lessThan(cellIndex, occupiedLow_)) ||
            glm::any(glm::greaterThan(cellIndex, occupiedHigh_)))
            return {};
        const std::uint32_t at = dense_[DenseIndex(cellIndex)];
        if (at == kEmpty) return {};
        const Cell& cell = cells_[at - 1];
        return {items_.data() + cell.first, cell.count};
    }
    const std::uint64_t key = Key(cellIndex);
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = (key * 0x9E3779B97F4A7C15ull) >> 32 & mask;; slot = (slot + 1) & mask) {
        const Slot& found = table_[slot];
        if (found.key == kNoCell) return {};
        if (found.key == key) {
            const Cell& cell = cells_[found.cell];
            return {items_.data() + cell.first, cell.count};
        }
    }
}

glm::ivec3 PhysicsGrid::CellOf(const glm::vec3& point) const {
    const glm::vec3 cell = glm::floor((point - origin_) * inverseCellSize_);
    const glm::vec3 clamped = glm::clamp(cell, glm::vec3(occupiedLow_), glm::vec3(occupiedHigh_));
    return glm::ivec3(clamped);
}

}  // namespace engine
