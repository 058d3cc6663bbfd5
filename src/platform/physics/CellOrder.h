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
// Cost: a counting sort, linear in the count; the buffers keep their capacity. Cells go to a
// patch of buckets (a power of two, at least the count) repeating across the world, like
// SpatialGrid's: far cells sharing a bucket come together too, which only costs locality.
// Within a bucket the order of the indices is kept, so the result depends only on the points.
// Limits: x and z only (columns); coordinates are clamped to +-1e9 cells.
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace qb {

class CellOrder {
public:
    explicit CellOrder(float cellSize) : invCell_(1.0f / (cellSize > 0.0f ? cellSize : 1.0f)) {}

    // pointAt(i) gives the world point (x, z used) of index i, for i in [0, count).
    template <class PointAt>
    const std::vector<uint32_t>& arrange(uint32_t count, PointAt&& pointAt);
    // After arrange: where each index went (the inverse of the order): order[placeOf[i]] == i.
    const std::vector<uint32_t>& placeOf() const { return placeOf_; }

private:
    static int cell(float v) {
        // Clamped before the cast: a float outside int range (or NaN) must not reach it.
        const float c = std::floor(v);
        return c >= -1e9f && c <= 1e9f ? int(c) : (c > 0.0f ? int(1e9f) : int(-1e9f));
    }
    float invCell_;
    std::vector<uint32_t> bucketOf_, fill_, order_, placeOf_;
};

template <class PointAt>
const std::vector<uint32_t>& CellOrder::arrange(uint32_t count, PointAt&& pointAt) {
    uint32_t bitsX = 1, bitsZ = 1;
    while ((uint64_t(1) << (bitsX + bitsZ)) < count) (bitsX <= bitsZ ? bitsX : bitsZ)++;
    const uint32_t wrapX = (1u << bitsX) - 1, wrapZ = (1u << bitsZ) - 1;
    const uint32_t buckets = 1u << (bitsX + bitsZ);
    bucketOf_.resize(count);
    fill_.assign(size_t(buckets) + 1, 0);
    for (uint32_t i = 0; i < count; ++i) {
        const glm::vec3 p = pointAt(i);
        const uint32_t x = uint32_t(cell(p.x * invCell_)) & wrapX, z = uint32_t(cell(p.z * invCell_)) & wrapZ;
        bucketOf_[i] = x | (z << bitsX);
        ++fill_[bucketOf_[i] + 1];
    }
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
