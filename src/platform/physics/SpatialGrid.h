#pragma once
// A uniform-grid broadphase: items (small integers, e.g. slot numbers) are filed under the cubic
// cells their bounds cover; a query visits every item filed under the cells a box covers.
//
// Recipe (once per rebuild, e.g. every physics step for moving shapes):
//   grid.clear();
//   for (each item) grid.insert(item, bounds);
//   grid.build();
//   grid.query(box, [&](uint32_t item) { ...exact test... });
//
// Cost: build is linear in the number of (item, cell) entries; a query is linear in the cells
// it covers plus the items it visits. The cells are hashed into a bucket table twice as large
// as the entry count, so the world has no edges and needs no size up front; two cells sharing a
// bucket only give extra candidates. Buffers keep their capacity: after the first few builds,
// rebuilding allocates nothing.
//
// Limits:
//   - A query may visit items whose bounds do not touch the box (bucket sharing, items larger
//     than a cell): the caller does the exact test. Each item is visited at most once per query.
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

    // Calls visit(item) once for every item filed under a cell that `box` covers (and for every
    // large item). Only valid after build().
    template <class Visit>
    void query(const Aabb& box, Visit&& visit) const;

private:
    struct CellRange {
        int lo[3], hi[3];
        double count() const {  // double: a clamped huge box would overflow any integer
            return double(hi[0] - lo[0] + 1) * double(hi[1] - lo[1] + 1) * double(hi[2] - lo[2] + 1);
        }
    };
    struct Entry {
        uint32_t bucket;
        uint32_t item;
    };

    CellRange cellsOf(const Aabb& box) const;
    static uint32_t cellHash(int x, int y, int z);
    uint32_t bucketOf(int x, int y, int z) const { return cellHash(x, y, z) & mask_; }
    bool firstVisit(uint32_t item) const;
    void nextQuery() const;

    float cellSize_;
    float invCell_;
    size_t itemCount_ = 0;
    uint32_t mask_ = 0;
    std::vector<Entry> entries_;          // (cell hash, later bucket; item), in insertion order
    std::vector<uint32_t> bucketStart_;   // mask_ + 2 offsets into sorted_
    std::vector<uint32_t> sorted_;        // items grouped by bucket
    std::vector<uint32_t> large_;         // items too large to file by cell
    mutable std::vector<uint32_t> mark_;  // per item: the query that last visited it
    mutable uint32_t queryMark_ = 0;
};

template <class Visit>
void SpatialGrid::query(const Aabb& box, Visit&& visit) const {
    nextQuery();
    for (uint32_t item : large_) visit(item);
    if (sorted_.empty()) return;
    const CellRange r = cellsOf(box);
    // A box covering more cells than there are entries is cheaper served by a full sweep.
    if (r.count() > double(sorted_.size())) {
        for (uint32_t item : sorted_)
            if (firstVisit(item)) visit(item);
        return;
    }
    for (int x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int y = r.lo[1]; y <= r.hi[1]; ++y)
            for (int z = r.lo[2]; z <= r.hi[2]; ++z) {
                const uint32_t b = bucketOf(x, y, z);
                for (uint32_t i = bucketStart_[b], end = bucketStart_[b + 1]; i < end; ++i)
                    if (firstVisit(sorted_[i])) visit(sorted_[i]);
            }
}

inline bool SpatialGrid::firstVisit(uint32_t item) const {
    if (mark_[item] == queryMark_) return false;
    mark_[item] = queryMark_;
    return true;
}

inline uint32_t SpatialGrid::cellHash(int x, int y, int z) {
    // Unsigned arithmetic: wraps by definition, and the same on every machine.
    return uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u;
}

}  // namespace qb
