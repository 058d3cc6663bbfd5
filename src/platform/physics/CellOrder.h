#pragma once
// An order of things by where they stand: things in the same column cell come together, and
// cells follow each other row by row, so that walking the things in this order visits the
// world's neighbourhoods one after another. Used to lay out copies of shapes so that what a
// grid query finds lies close in memory, and to run many queries neighbour after neighbour.
//
// Recipe:
//   qb::CellOrder order(2.0f);
//   const std::vector<uint32_t>& by = order.arrange(points.size(), [&](uint32_t i) { return points[i]; });
//   for (uint32_t i : by) ...          // every index 0..count-1 once
//
// Cost: a counting sort, linear in the count; the buffers keep their capacity. When the
// points' cells span a table of at most about 4 x count cells, cells are ordered row by row
// across it; points spread wider go to a patch of buckets (a power of two, at least the count)
// repeating across the world, like SpatialGrid's: far cells sharing a bucket come together
// too, which only costs locality.
// Within a bucket the order of the indices is kept, so the result depends only on the points.
// Limits: x and z only (columns); coordinates are clamped to +-1e9 cells.
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace qb {

// floor(v) as an int, clamped to +-1e9 before the cast so that no float outside int range (nor
// NaN, taken as -1e9) reaches it; compares and selects, no branches or calls.
inline int clampedFloor(float v) {
    const float c = v > -1e9f ? (v < 1e9f ? v : 1e9f) : -1e9f;
    const int i = int(c);
    return i - int(float(i) > c);
}

class CellOrder {
public:
    explicit CellOrder(float cellSize) : invCell_(1.0f / (cellSize > 0.0f ? cellSize : 1.0f)) {}

    // pointAt(i) gives the world point (x, z used) of index i, for i in [0, count).
    template <class PointAt>
    const std::vector<uint32_t>& arrange(uint32_t count, PointAt&& pointAt);
    // After arrange: where each index went (the inverse of the order): order[placeOf[i]] == i.
    const std::vector<uint32_t>& placeOf() const { return placeOf_; }

private:
    static int cell(float v) { return clampedFloor(v); }
    float invCell_;
    std::vector<int> cellX_, cellZ_;
    std::vector<uint32_t> bucketOf_, fill_, order_, placeOf_;
};

template <class PointAt>
const std::vector<uint32_t>& CellOrder::arrange(uint32_t count, PointAt&& pointAt) {
    // The cells of the points first: where they all fit in a table not much larger than the
    // count, the cells are numbered row by row across it; otherwise the repeating patch.
    cellX_.resize(count);
    cellZ_.resize(count);
    int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const glm::vec3 p = pointAt(i);
        cellX_[i] = cell(p.x * invCell_);
        cellZ_[i] = cell(p.z * invCell_);
        if (i == 0 || cellX_[i] < x0) x0 = cellX_[i];
        if (i == 0 || cellX_[i] > x1) x1 = cellX_[i];
        if (i == 0 || cellZ_[i] < z0) z0 = cellZ_[i];
        if (i == 0 || cellZ_[i] > z1) z1 = cellZ_[i];
    }
    const double across = double(x1) - x0 + 1, deep = double(z1) - z0 + 1;
    uint32_t buckets;
    bucketOf_.resize(count);
    if (across * deep <= 4.0 * count + 64) {
        const uint32_t width = uint32_t(across);
        buckets = width * uint32_t(deep);
        for (uint32_t i = 0; i < count; ++i)
            bucketOf_[i] = uint32_t(cellX_[i] - x0) + uint32_t(cellZ_[i] - z0) * width;
    } else {
        uint32_t bitsX = 1, bitsZ = 1;
        while ((uint64_t(1) << (bitsX + bitsZ)) < count) (bitsX <= bitsZ ? bitsX : bitsZ)++;
        const uint32_t wrapX = (1u << bitsX) - 1, wrapZ = (1u << bitsZ) - 1;
        buckets = 1u << (bitsX + bitsZ);
        for (uint32_t i = 0; i < count; ++i)
            bucketOf_[i] = (uint32_t(cellX_[i]) & wrapX) | ((uint32_t(cellZ_[i]) & wrapZ) << bitsX);
    }
    fill_.assign(size_t(buckets) + 1, 0);
    for (uint32_t i = 0; i < count; ++i) ++fill_[bucketOf_[i] + 1];
    for (uint32_t b = 0; b < buckets; ++b) fill_[b + 1] += fill_[b];
    order_.resize(count);
    placeOf_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        placeOf_[i] = fill_[bucketOf_[i]]++;
        order_[placeOf_[i]] = i;
    }
    return order_;
}

}  // namespace qb
