#include "platform/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace qb {

SpatialGrid::SpatialGrid(float cellSize)
    : cellSize_(cellSize > 0.0f ? cellSize : 1.0f), invCell_(1.0f / cellSize_) {}

void SpatialGrid::clear() {
    itemCount_ = 0;
    entries_.clear();
    sorted_.clear();
    large_.clear();
    bucketStart_.clear();
}

SpatialGrid::CellRange SpatialGrid::cellsOf(const Aabb& box) const {
    // Clamped before the cast: a float outside int range (or NaN) must not reach the conversion.
    auto cell = [this](float v) {
        const float c = std::floor(v * invCell_);
        return c >= -1e9f && c <= 1e9f ? int(c) : (c > 0.0f ? int(1e9f) : int(-1e9f));
    };
    CellRange r;
    for (int a = 0; a < 3; ++a) {
        r.lo[a] = cell(box.min[a]);
        r.hi[a] = std::max(cell(box.max[a]), r.lo[a]);
    }
    return r;
}

void SpatialGrid::insert(uint32_t item, const Aabb& bounds) {
    ++itemCount_;
    if (item >= mark_.size()) mark_.resize(size_t(item) + 1, queryMark_);
    const CellRange r = cellsOf(bounds);
    if (r.count() > kMaxCellsPerItem) {
        large_.push_back(item);
        return;
    }
    // The table size is known only in build(): keep the full hash until then.
    for (int x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int y = r.lo[1]; y <= r.hi[1]; ++y)
            for (int z = r.lo[2]; z <= r.hi[2]; ++z) entries_.push_back({cellHash(x, y, z), item});
}

void SpatialGrid::build() {
    // Bucket table: a power of two at least twice the entry count, so buckets hold ~1 cell.
    uint32_t buckets = 16;
    while (buckets < 2 * entries_.size()) buckets <<= 1;
    mask_ = buckets - 1;
    bucketStart_.assign(size_t(buckets) + 1, 0);
    for (Entry& e : entries_) {
        e.bucket &= mask_;
        ++bucketStart_[e.bucket + 1];
    }
    for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    sorted_.resize(entries_.size());
    // Counting sort; bucketStart_ is shifted by one while filling and restored after.
    for (const Entry& e : entries_) sorted_[bucketStart_[e.bucket]++] = e.item;
    for (uint32_t b = buckets; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
    bucketStart_[0] = 0;
}

void SpatialGrid::nextQuery() const {
    if (++queryMark_ == 0) {  // wrapped after 4 billion queries: start the marks afresh
        std::fill(mark_.begin(), mark_.end(), 0u);
        queryMark_ = 1;
    }
}

}  // namespace qb
