/*
 * Files bounds under grid columns and packs them bucket by bucket for the query template. insert
 * only appends (cell, item) entries; build then sizes the bucket table and counting-sorts them
 * into sorted_, so cell lookups miss entries added since.
 */
#include "platform/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/CellOrder.h"

namespace qb {

SpatialGrid::SpatialGrid(float cellSize)
    : cellSize_(cellSize > 0.0f ? cellSize : 1.0f), invCell_(1.0f / cellSize_) {}

// mark_ and bounds_ stay: older marks never match the next query's number, and insert overwrites
// an item's bounds before build reads them.
void SpatialGrid::clear() {
    itemCount_ = 0;
    entries_.clear();
    sorted_.clear();
    large_.clear();
    bucketStart_.clear();
}

SpatialGrid::CellRange SpatialGrid::cellsOf(const Aabb& box) const {
    auto cell = [this](float v) { return clampedFloor(v * invCell_); };
    CellRange r{cell(box.min.x), cell(box.max.x), cell(box.min.z), cell(box.max.z)};
    // Inverted bounds still cover one cell, keeping count() at least 1.
    r.x1 = std::max(r.x1, r.x0);
    r.z1 = std::max(r.z1, r.z0);
    return r;
}

void SpatialGrid::insert(uint32_t item, const Aabb& bounds) {
    ++itemCount_;
    if (item >= mark_.size()) {
        mark_.resize(size_t(item) + 1, queryMark_);
        bounds_.resize(size_t(item) + 1);
    }
    bounds_[item] = bounds;
    const CellRange r = cellsOf(bounds);
    if (r.count() > kMaxCellsPerItem) {
        large_.push_back({bounds, item});
        return;
    }
    for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x) entries_.push_back({x, z, item});
}

void SpatialGrid::build() {
    // A patch of at least as many buckets as entries, about square (wider by up to 2x).
    uint32_t bitsX = 2, bitsZ = 2;
    while ((uint64_t(1) << (bitsX + bitsZ)) < entries_.size()) (bitsX <= bitsZ ? bitsX : bitsZ)++;
    // With 100 entries the patch is 16 x 8: wrapX_ 15, wrapZ_ 7, shiftZ_ 4; cell x = -1 wraps to
    // column 15.
    wrapX_ = (1u << bitsX) - 1;
    wrapZ_ = (1u << bitsZ) - 1;
    shiftZ_ = bitsX;
    const uint32_t buckets = 1u << (bitsX + bitsZ);

    bucketStart_.assign(size_t(buckets) + 1, 0);
    bucketOfEntry_.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        bucketOfEntry_[i] = bucketOf(entries_[i].x, entries_[i].z);
        ++bucketStart_[bucketOfEntry_[i] + 1];
    }
    for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    // Counting sort; bucketStart_ is shifted by one bucket while filling and restored after.
    sorted_.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        const uint32_t item = entries_[i].item;
        sorted_[bucketStart_[bucketOfEntry_[i]]++] = {bounds_[item], item};
    }
    // Filling left each start at its bucket's end: counts 2, 0, 3 turn 0,2,2,5 into 2,2,5,5. Going
    // downwards reads each value before it is overwritten.
    for (uint32_t b = buckets; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
    bucketStart_[0] = 0;
}

void SpatialGrid::nextQuery() const {
    if (++queryMark_ == 0) {  // wrapped after 4 billion queries: start the marks afresh
        std::fill(mark_.begin(), mark_.end(), 0u);
        // 0 would match the cleared marks and hide every item.
        queryMark_ = 1;
    }
}

}  // namespace qb
