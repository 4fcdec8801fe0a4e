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
    for (std::uint32_t slot : occupied_) {
        const Cell& cell = table_[slot];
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
    for (std::uint32_t slot : occupied_)
        table_[slot] = Cell{};
    occupied_.clear();
    placed_.clear();
    entrySlots_.clear();
    items_.clear();
    large_.clear();
    lows_.clear();
    isLarge_.clear();
    griddedCount_ = 0;
    occupiedLow_ = glm::ivec3(0);
    occupiedHigh_ = glm::ivec3(-1);
}

// Gives each item its cell range, or a place on the large list; returns the (item, cell) count.
std::size_t PhysicsGrid::PlaceItems(const std::vector<Bounds>& bounds) {
    std::size_t entries = 0;
    lows_.assign(bounds.size(), glm::ivec3(0));
    isLarge_.assign(bounds.size(), false);
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
        glm::ivec3 low, high;
        if (!CellRange(bounds[i], low, high) || Cells(low, high) > kMaxCellsPerItem) {
            large_.push_back(i);
            isLarge_[i] = true;
            continue;
        }
        lows_[i] = low;
        placed_.push_back({i, low, high});
        entries += static_cast<std::size_t>(Cells(low, high));
        occupiedLow_ = placed_.size() == 1 ? low : glm::min(occupiedLow_, low);
        occupiedHigh_ = placed_.size() == 1 ? high : glm::max(occupiedHigh_, high);
    }
    griddedCount_ = placed_.size();
    return entries;
}

// A counting sort: count each cell's items, give each cell its run in items_, then fill the runs.
void PhysicsGrid::SortIntoCells(std::size_t entries) {
    for (const Placed& p : placed_)
        for (int z = p.low.z; z <= p.high.z; ++z)
            for (int y = p.low.y; y <= p.high.y; ++y)
                for (int x = p.low.x; x <= p.high.x; ++x)
                    entrySlots_.push_back(Insert(Key({x, y, z})));
    std::uint32_t first = 0;
    for (std::uint32_t slot : occupied_) {
        table_[slot].first = first;
        first += table_[slot].count;
        table_[slot].count = 0;
    }
    items_.resize(entries);
    std::size_t entry = 0;
    for (const Placed& p : placed_) {
        for (int n = Cells(p.low, p.high); n > 0; --n) {
            Cell& cell = table_[entrySlots_[entry++]];
            items_[cell.first + cell.count++] = p.item;
        }
    }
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

bool PhysicsGrid::CellRange(const Bounds& bounds, glm::ivec3& low, glm::ivec3& high) const {
    for (int axis = 0; axis < 3; ++axis) {
        const float margin =
            kMarginPerUnit * (1.0f + std::max(std::fabs(bounds.min[axis]), std::fabs(bounds.max[axis])));
        const float from = bounds.min[axis] - origin_[axis], to = bounds.max[axis] - origin_[axis];
        const float lowCell = std::floor((from - margin) * inverseCellSize_);
        const float highCell = std::floor((to + margin) * inverseCellSize_);
        if (!(lowCell >= -kReach && highCell < kReach)) return false;  // also refuses NaN
        low[axis] = static_cast<int>(lowCell);
        high[axis] = static_cast<int>(highCell);
    }
    return true;
}

int PhysicsGrid::Cells(const glm::ivec3& low, const glm::ivec3& high) {
    const glm::ivec3 span = high - low + 1;
    // Long thin items overflow int when multiplied out; they are large either way.
    if (span.x > kMaxCellsPerItem || span.y > kMaxCellsPerItem || span.z > kMaxCellsPerItem)
        return kMaxCellsPerItem + 1;
    return span.x * span.y * span.z;
}

void PhysicsGrid::PrepareTable(std::size_t entries) {
    // At most half full, so probes stay short; shrunk again when a crowd has gone.
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, entries * 2));
    if (table_.size() < wanted || table_.size() > wanted * 8) table_.assign(wanted, Cell{});
    entrySlots_.reserve(entries);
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
        Cell& cell = table_[slot];
        if (cell.key == kNoCell) {
            cell = Cell{key, 0, 1};
            occupied_.push_back(static_cast<std::uint32_t>(slot));
            return static_cast<std::uint32_t>(slot);
        }
        if (cell.key == key) {
            ++cell.count;
            return static_cast<std::uint32_t>(slot);
        }
    }
}

PhysicsGrid::Items PhysicsGrid::Find(const glm::ivec3& cellIndex) const {
    const std::uint64_t key = Key(cellIndex);
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = (key * 0x9E3779B97F4A7C15ull) >> 32 & mask;; slot = (slot + 1) & mask) {
        const Cell& cell = table_[slot];
        if (cell.key == kNoCell) return {};
        if (cell.key == key) return {items_.data() + cell.first, cell.count};
    }
}

glm::ivec3 PhysicsGrid::CellOf(const glm::vec3& point) const {
    const glm::vec3 cell = glm::floor((point - origin_) * inverseCellSize_);
    const glm::vec3 clamped = glm::clamp(cell, glm::vec3(occupiedLow_), glm::vec3(occupiedHigh_));
    return glm::ivec3(clamped);
}

}  // namespace engine
