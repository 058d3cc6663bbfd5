#pragma once
// A uniform-grid broadphase: items (small integers, e.g. slot numbers) are filed with their
// bounds under the grid cells those bounds cover; a query visits, once each, the items whose
// bounds overlap a box.
//
// Recipe (once per rebuild, e.g. every physics step for moving shapes):
//   grid.clear();
//   for (each item) grid.insert(item, bounds);
//   grid.build();
//   grid.query(box, [&](uint32_t item) { ...exact test of the shapes... });
//
// The cells are columns, cellSize by cellSize across (x, z) and open in height: the game's
// levels are ground-bound, so cutting them in y as well would only file every character twice.
// Things stacked high above each other share columns and cost one bounds test each.
//
// Cost: build is linear in the number of (item, cell) entries; a query is linear in the cells
// it covers plus the items filed there. Cells go to a table of buckets (a power of two, at
// least the entry count) laid out as a W x H patch of columns that repeats across the world:
// neighbouring cells are neighbours in memory, the world needs no size up front, and far
// cells that land in the same bucket only cost a bounds test. The bounds are kept beside the
// items, so candidates that miss are turned down without touching the caller's data. Buffers
// keep their capacity: after the first few builds, rebuilding allocates nothing.
//
// Limits:
//   - Bounds only: the caller does the exact test of what is visited.
//   - Items covering more than kMaxCellsPerItem cells (a ground slab, a long wall) are kept in a
//     side list that every query visits: keep them few.
//   - Coordinates are clamped to +-1e9 cells; not for astronomic worlds.
//   - One query at a time (the once-per-query marks live in the grid); not thread-safe.
#include <cstdint>
#include <vector>

#include "platform/physics/Shapes.h"

namespace qb {

class SpatialGrid {
public:
    static constexpr int kMaxCellsPerItem = 64;

    // cellSize: edge of a cell in world units, > 0 (values <= 0 are taken as 1).
    explicit SpatialGrid(float cellSize = 2.0f);

    float cellSize() const { return cellSize_; }
    void clear();
    void insert(uint32_t item, const Aabb& bounds);
    void build();
    // Number of items inserted since the last clear.
    size_t itemCount() const { return itemCount_; }

    // Calls visit(item) once for every item whose bounds overlap `box` (aabbOverlap: touching
    // is not overlapping). Before the first build() it visits nothing.
    template <class Visit>
    void query(const Aabb& box, Visit&& visit) const;

private:
    struct CellRange {
        int x0, x1, z0, z1;   // inclusive
        double count() const {  // double: a clamped huge box would overflow an int
            return (double(x1) - x0 + 1) * (double(z1) - z0 + 1);
        }
    };
    struct Entry {
        int x, z;
        uint32_t item;
    };
    struct Filed {
        Aabb bounds;
        uint32_t item;
    };

    CellRange cellsOf(const Aabb& box) const;
    uint32_t bucketOf(int x, int z) const { return (uint32_t(x) & wrapX_) | ((uint32_t(z) & wrapZ_) << shiftZ_); }
    bool firstVisit(uint32_t item) const;
    void nextQuery() const;

    float cellSize_;
    float invCell_;
    size_t itemCount_ = 0;
    uint32_t wrapX_ = 0, wrapZ_ = 0, shiftZ_ = 0;   // the bucket patch: (wrapX_ + 1) x (wrapZ_ + 1)
    std::vector<Entry> entries_;          // (cell, item), in insertion order
    std::vector<Aabb> bounds_;            // per item
    std::vector<uint32_t> bucketStart_;   // bucket count + 1 offsets into sorted_
    std::vector<uint32_t> bucketOfEntry_; // scratch of build()
    std::vector<Filed> sorted_;           // items grouped by bucket
    std::vector<Filed> large_;            // items too large to file by cell
    mutable std::vector<uint32_t> mark_;  // per item: the query that last visited it
    mutable uint32_t queryMark_ = 0;
};

template <class Visit>
void SpatialGrid::query(const Aabb& box, Visit&& visit) const {
    for (const Filed& f : large_)
        if (aabbOverlap(f.bounds, box)) visit(f.item);
    if (sorted_.empty()) return;
    nextQuery();
    // All six compares at once: the bounds of a cell's items fall either way, and one branch
    // mispredicts less than six.
    auto overlaps = [&box](const Aabb& a) {
        return (a.min.x < box.max.x) & (box.min.x < a.max.x) & (a.min.y < box.max.y) & (box.min.y < a.max.y) &
               (a.min.z < box.max.z) & (box.min.z < a.max.z);
    };
    auto consider = [&](const Filed& f) {
        if (overlaps(f.bounds) && firstVisit(f.item)) visit(f.item);
    };
    const CellRange r = cellsOf(box);
    // A box covering more cells than there are entries is cheaper served by a full sweep.
    if (r.count() > double(sorted_.size())) {
        for (const Filed& f : sorted_) consider(f);
        return;
    }
    for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x) {
            const uint32_t b = bucketOf(x, z);
            for (uint32_t i = bucketStart_[b], end = bucketStart_[b + 1]; i < end; ++i) consider(sorted_[i]);
        }
}

inline bool SpatialGrid::firstVisit(uint32_t item) const {
    if (mark_[item] == queryMark_) return false;
    mark_[item] = queryMark_;
    return true;
}

}  // namespace qb
