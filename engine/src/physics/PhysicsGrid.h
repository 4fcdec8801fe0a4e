#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"
#include "physics/PhysicsShapes.h"

// PhysicsGrid: a uniform grid over the colliders' world bounds, rebuilt whole at every physics
// sync. Items are indices into the caller's list of bounds.
//
// - Each occupied cell keeps its items side by side. Where the occupied cells fill their box well
//   (a crowd, the usual case) a cell is found by its place in a flat array over that box; otherwise
//   cells are hashed: the track is long and open, and a far-away object must not make the grid huge.
//   Either way the rebuild is a counting sort into storage kept from step to step.
// - Cell size: kCellsPerTypicalItem times the median of the items' largest bound extents, so a
//   typical collider (a crowd member) covers one or two cells per axis and a cell holds a handful
//   of them even when they stand shoulder to shoulder. The median ignores the few big ones.
// - An item spanning more than kMaxCellsPerItem cells (ground, walls, the draw surface), or lying
//   beyond the grid's coordinate reach from the median centre, goes on the short large() list,
//   which every query tests directly.
// - A ray walks the cells it crosses nearest first (3D DDA) and stops as soon as the next cell
//   starts beyond the nearest hit so far. A walk that would cross more cells than there are items
//   is not worth it; WalkRay then refuses and the caller tests every item's bounds instead, so a
//   ray never costs more than a scan.
// - Cells are laid so that the median item's centre is the middle of a cell: a flat crowd standing
//   on the ground then sits inside one layer of cells instead of straddling two.
// - Contacts: two items can touch only where they share an occupied cell; ForEachCandidatePair
//   gives each such pair once, in the first cell (lowest x, y, z) the two share, and every large
//   item with every other item. Each item has a layer, and a cell keeps its items grouped by
//   layer, so two groups whose layers may not touch (the layer collision matrix) are passed over
//   whole: their pairs are never formed.
namespace engine {

class PhysicsGrid {
public:
    static constexpr float kCellsPerTypicalItem = 2.0f;
    static constexpr int kMaxCellsPerItem = 64;

    struct Items {
        const std::uint32_t* begin = nullptr;
        std::uint32_t count = 0;
    };

    // layers: one per item, 0..31.
    void Rebuild(const std::vector<Bounds>& bounds, const std::vector<std::uint8_t>& layers);

    const std::vector<std::uint32_t>& large() const { return large_; }

    // Calls visit(Items) for each occupied cell the ray crosses within [0, limit], nearest first.
    // visit may lower `limit` (to the nearest hit found); the walk ends after the first cell whose
    // far side lies at or beyond it. Returns false, visiting nothing, when scanning is cheaper.
    template <class Visit>
    bool WalkRay(const Ray& ray, const float& limit, Visit&& visit) const;

    // Calls visit(a, b) once for every pair of items that share a cell or of which one is large,
    // and whose layers may touch: touches[l] has bit m set when layer l may touch layer m (and the
    // other way round: the matrix is symmetric).
    template <class Visit>
    void ForEachCandidatePair(const std::array<unsigned, 32>& touches, Visit&& visit) const;

private:
    static constexpr std::uint64_t kNoCell = ~0ull;  // no packed key reaches it
    static constexpr std::uint32_t kEmpty = 0;       // in dense_: no cell; else the cell's index + 1
    struct Cell {
        std::uint64_t key;
        std::uint32_t first;  // of its items in items_
        std::uint32_t count;
    };
    struct Slot {
        std::uint64_t key = kNoCell;
        std::uint32_t cell = 0;  // into cells_
    };
    struct Placed {
        Placed() {}  // left unset: PlaceItems sizes the list before it writes every field
        std::uint32_t item;
        glm::ivec3 low, high;  // cell range, inclusive
    };

    void Clear();
    void ChooseCells(const std::vector<Bounds>& bounds);
    std::size_t PlaceItems(const std::vector<Bounds>& bounds);
    void SortIntoCells(std::size_t entries);
    void CountDense(std::size_t entries);
    void CountHashed(std::size_t entries);
    void GroupByLayer();
    void PrepareTable(std::size_t entries);
    std::uint32_t Insert(std::uint64_t key);
    std::uint32_t DenseIndex(const glm::ivec3& cell) const {
        const glm::ivec3 at = cell - occupiedLow_;
        return static_cast<std::uint32_t>(at.x + denseSpan_.x * (at.y + denseSpan_.y * at.z));
    }
    // Calls visit(placed, slot) for each slot of dense_ each gridded item covers, item by item.
    template <class Visit>
    void ForEachDenseSlot(Visit&& visit) const;
    Items Find(const glm::ivec3& cell) const;
    glm::ivec3 CellOf(const glm::vec3& point) const;  // clamped to the occupied range
    static std::uint64_t Key(const glm::ivec3& cell);
    static glm::ivec3 CellOfKey(std::uint64_t key);
    static int Cells(const glm::ivec3& low, const glm::ivec3& high);

    float cellSize_ = 1.0f;
    float inverseCellSize_ = 1.0f;
    glm::vec3 origin_{0.0f};  // the corner of cell (0, 0, 0)
    glm::ivec3 occupiedLow_{0}, occupiedHigh_{-1};
    std::size_t griddedCount_ = 0;
    bool denseMode_ = false;
    glm::ivec3 denseSpan_{0};                // cells per axis of the occupied box, when dense
    std::vector<std::uint32_t> dense_;       // per cell of the occupied box, when dense
    std::vector<Slot> table_;                // when hashed: open addressing, a power of two long
    std::vector<std::uint32_t> usedSlots_;   // table slots in use
    std::vector<Cell> cells_;                // the occupied cells
    std::vector<Placed> placed_;             // the gridded items with their cell ranges
    std::vector<std::uint32_t> entryCells_;  // when hashed: the cell of each (item, cell), build order
    std::vector<std::uint32_t> entrySlots_;  // when dense: the slot of each (item, cell), build order
    std::vector<std::uint32_t> entryItems_;  // when dense: the item of each (item, cell)
    std::vector<std::uint32_t> items_;       // items grouped by cell
    std::vector<std::uint32_t> large_;
    std::vector<glm::ivec3> lows_;                       // per item: its lowest cell (large items: unused)
    std::vector<std::uint8_t> isLarge_;                  // per item
    const std::vector<std::uint8_t>* layers_ = nullptr;  // per item, the caller's
    std::vector<float> scratch_;
};

template <class Visit>
bool PhysicsGrid::WalkRay(const Ray& ray, const float& limit, Visit&& visit) const {
    if (cells_.empty()) return true;
    const glm::vec3 inverse = 1.0f / ray.direction;
    const Bounds box{origin_ + glm::vec3(occupiedLow_) * cellSize_,
                     origin_ + glm::vec3(occupiedHigh_ + 1) * cellSize_};
    float t0 = 0.0f, t1 = limit;
    if (!ClipRayToBounds(ray, inverse, box, t0, t1)) return true;
    glm::ivec3 cell = CellOf(ray.GetPoint(t0));
    const glm::ivec3 crossed = glm::abs(CellOf(ray.GetPoint(t1)) - cell);
    if (static_cast<std::size_t>(crossed.x + crossed.y + crossed.z) > griddedCount_) return false;

    glm::ivec3 step(0);
    for (int axis = 0; axis < 3; ++axis)
        step[axis] = ray.direction[axis] > 0.0f ? 1 : ray.direction[axis] < 0.0f ? -1 : 0;
    // Where the ray leaves `cell` across each axis, from the cell index so nothing accumulates.
    auto exitAlong = [&](int axis) {
        if (step[axis] == 0) return std::numeric_limits<float>::infinity();
        const float plane = origin_[axis] + static_cast<float>(cell[axis] + (step[axis] > 0)) * cellSize_;
        return (plane - ray.origin[axis]) * inverse[axis];
    };
    glm::vec3 exit(exitAlong(0), exitAlong(1), exitAlong(2));
    for (;;) {
        if (Items items = Find(cell); items.count) visit(items);
        const int axis = exit.x <= exit.y ? (exit.x <= exit.z ? 0 : 2) : (exit.y <= exit.z ? 1 : 2);
        if (exit[axis] >= limit || exit[axis] > t1) return true;
        cell[axis] += step[axis];
        if (cell[axis] < occupiedLow_[axis] || cell[axis] > occupiedHigh_[axis]) return true;
        exit[axis] = exitAlong(axis);
    }
}

template <class Visit>
void PhysicsGrid::ForEachDenseSlot(Visit&& visit) const {
    const std::uint32_t row = static_cast<std::uint32_t>(denseSpan_.x);
    const std::uint32_t layer = row * static_cast<std::uint32_t>(denseSpan_.y);
    for (const Placed& p : placed_) {
        const glm::ivec3 span = p.high - p.low;
        std::uint32_t plane = DenseIndex(p.low);
        // The usual item of a crowd: one layer of cells, one or two along x and z.
        if (span.y == 0 && (span.x | span.z) <= 1) {
            visit(p, plane);
            if (span.x) visit(p, plane + 1);
            if (span.z) {
                visit(p, plane + layer);
                if (span.x) visit(p, plane + layer + 1);
            }
            continue;
        }
        for (int z = 0; z <= span.z; ++z, plane += layer) {
            std::uint32_t line = plane;
            for (int y = 0; y <= span.y; ++y, line += row)
                for (int x = 0; x <= span.x; ++x)
                    visit(p, line + static_cast<std::uint32_t>(x));
        }
    }
}

template <class Visit>
void PhysicsGrid::ForEachCandidatePair(const std::array<unsigned, 32>& touches, Visit&& visit) const {
    const std::vector<std::uint8_t>& layers = *layers_;
    for (const Cell& cell : cells_) {
        const glm::ivec3 here = CellOfKey(cell.key);
        const std::uint32_t* items = items_.data() + cell.first;
        // The cell's items come in runs of one layer; pair each run with itself and every later
        // run whose layer its own may touch.
        for (std::uint32_t runA = 0; runA < cell.count;) {
            const std::uint8_t layerA = layers[items[runA]];
            std::uint32_t endA = runA + 1;
            while (endA < cell.count && layers[items[endA]] == layerA)
                ++endA;
            const unsigned touchesA = touches[layerA];
            for (std::uint32_t runB = runA; runB < cell.count;) {
                const std::uint8_t layerB = layers[items[runB]];
                std::uint32_t endB = runB + 1;
                while (endB < cell.count && layers[items[endB]] == layerB)
                    ++endB;
                if (touchesA & (1u << layerB)) {
                    for (std::uint32_t i = runA; i < endA; ++i) {
                        const glm::ivec3& lowA = lows_[items[i]];
                        for (std::uint32_t j = runB == runA ? i + 1 : runB; j < endB; ++j) {
                            const glm::ivec3 shared = glm::max(lowA, lows_[items[j]]);
                            if (shared == here) visit(items[i], items[j]);
                        }
                    }
                }
                runB = endB;
            }
            runA = endA;
        }
    }
    const std::uint32_t count = static_cast<std::uint32_t>(lows_.size());
    for (std::uint32_t large : large_) {
        const unsigned touchesLarge = touches[layers[large]];
        for (std::uint32_t other = 0; other < count; ++other)
            if (other != large && (!isLarge_[other] || other > large) &&
                (touchesLarge & (1u << layers[other])))
                visit(large, other);
    }
}

}  // namespace engine
