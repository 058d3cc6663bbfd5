// Ordering things by cell: every index comes exactly once, things in one cell come together,
// and for points spread over few cells the cells follow row by row; points spread far (or
// broken coordinates) still give every index once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/CellOrder.h"

namespace qb {
namespace {

std::vector<uint32_t> sortedCopy(std::vector<uint32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<uint32_t> allIndices(size_t n) {
    std::vector<uint32_t> v(n);
    for (uint32_t i = 0; i < n; ++i) v[i] = i;
    return v;
}

TEST(PhysicsCellOrder, NearPointsComeCellByCellRowByRow) {
    CellOrder order(2.0f);
    std::vector<glm::vec3> points;
    for (int i = 0; i < 500; ++i)  // a fixed scatter over 20 x 20 cells, several per cell
        points.push_back({std::fmod(i * 7.31f, 40.0f) - 20, 0, std::fmod(i * 3.77f, 40.0f) - 20});
    const std::vector<uint32_t> by = order.arrange(uint32_t(points.size()), [&](uint32_t i) { return points[i]; });
    ASSERT_EQ(sortedCopy(by), allIndices(points.size()));
    auto cellOf = [&](uint32_t i) {
        return std::pair{int(std::floor(points[i].z / 2)), int(std::floor(points[i].x / 2))};
    };
    for (size_t k = 1; k < by.size(); ++k) {
        EXPECT_LE(cellOf(by[k - 1]), cellOf(by[k])) << "place " << k;  // row (z), then column (x)
        if (cellOf(by[k - 1]) == cellOf(by[k])) {
            EXPECT_LT(by[k - 1], by[k]);  // a cell keeps their order
        }
    }
    const std::vector<uint32_t>& placeOf = order.placeOf();
    for (uint32_t i = 0; i < points.size(); ++i) EXPECT_EQ(by[placeOf[i]], i);
}

TEST(PhysicsCellOrder, FarAndBrokenPointsStillComeOnceEach) {
    CellOrder order(1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<glm::vec3> points = {{0, 0, 0}, {1e7f, 0, -1e7f}, {nan, 0, 3}, {inf, 0, -inf}, {-1e30f, 0, 1e30f}};
    for (int i = 0; i < 100; ++i) points.push_back({float(i) * 1000.0f, 0, float(i % 7) * -5000.0f});
    const std::vector<uint32_t> by = order.arrange(uint32_t(points.size()), [&](uint32_t i) { return points[i]; });
    EXPECT_EQ(sortedCopy(by), allIndices(points.size()));
    EXPECT_TRUE(order.arrange(0, [&](uint32_t i) { return points[i]; }).empty());
}

// The cell of a coordinate: floor, clamped to +-1e9 cells, NaN taken as the low end.
TEST(PhysicsCellOrder, CellOfACoordinateIsItsFloorClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        float v;
        int cell;
    } cases[] = {{0.0f, 0},        {-0.0f, 0},       {0.5f, 0},       {-0.5f, -1},     {1.0f, 1},
                 {-1.0f, -1},      {-1.0001f, -2},   {2.9999f, 2},    {-7.25f, -8},    {123456.7f, 123456},
                 {-123456.7f, -123457}, {8388607.5f, 8388607}, {-8388607.5f, -8388608}, {1e9f, 1000000000},
                 {-1e9f, -1000000000},  {3e9f, 1000000000},    {-3e9f, -1000000000},    {1e30f, 1000000000},
                 {-1e30f, -1000000000}, {inf, 1000000000},     {-inf, -1000000000},     {nan, -1000000000}};
    for (const auto& c : cases) EXPECT_EQ(clampedFloor(c.v), c.cell) << c.v;
}

}  // namespace
}  // namespace qb
