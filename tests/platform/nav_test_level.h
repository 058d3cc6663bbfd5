#pragma once
// The small level the navigation tests walk on (20 x 20, ground at y = 0):
//
//   z
//   10 +--------------------------------------+
//      |  island (walled ring)  |             |
//      |   [ -6, 6 ]            |             |
//      |                        | wall        |
//    0 |   start (-4,0)  ->     |    (4,0)    |   the wall runs x = 0, z -4 .. 4
//      |                        |             |
//      |                        |     box     |   closed box at (6, -6), 3 x 3
//  -10 +--------------------------------------+ x
//     -10                       0             10

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <memory>

namespace qb::navtest {

constexpr double kDt = 1.0 / 60.0;
constexpr float kRadius = 0.4f;

inline const glm::vec3 kStart{-4.0f, 0.0f, 0.0f};
inline const glm::vec3 kBehindWall{4.0f, 0.0f, 0.5f};
inline const glm::vec3 kInsideBox{6.0f, 0.0f, -6.0f};
inline const glm::vec3 kOnIsland{-6.0f, 0.0f, 6.0f};
inline const glm::vec3 kOffLevel{40.0f, 0.0f, 40.0f};

inline NavGeometry testLevel() {
    NavGeometry g;
    g.groundMin = {-10.0f, -10.0f};
    g.groundMax = {10.0f, 10.0f};
    g.walls.push_back({{0.0f, 1.0f, 0.0f}, {0.25f, 1.0f, 4.0f}});   // the wall
    g.walls.push_back({{6.0f, 1.0f, -6.0f}, {1.5f, 1.0f, 1.5f}});   // closed box
    // A ring of walls around (-6, 6): walkable inside, no way in.
    g.walls.push_back({{-9.0f, 1.0f, 6.0f}, {0.25f, 1.0f, 3.25f}});
    g.walls.push_back({{-3.0f, 1.0f, 6.0f}, {0.25f, 1.0f, 3.25f}});
    g.walls.push_back({{-6.0f, 1.0f, 9.0f}, {3.25f, 1.0f, 0.25f}});
    g.walls.push_back({{-6.0f, 1.0f, 3.0f}, {3.25f, 1.0f, 0.25f}});
    return g;
}

inline std::unique_ptr<NavMesh> buildTestLevel() {
    std::string error;
    auto mesh = NavMesh::build(testLevel(), {}, &error);
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

/// Steps the crowd until the agent arrives (remaining distance exactly 0) or maxSteps pass.
/// Returns the number of steps taken, or -1 when it did not arrive.
inline int walkUntilArrived(NavCrowd& crowd, int id, int maxSteps) {
    for (int i = 1; i <= maxSteps; ++i) {
        crowd.update(kDt);
        if (crowd.remainingDistance(id) == 0.0f) return i;
    }
    return -1;
}

inline void expectSamePoint(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

inline float flatDistance(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.0f;
    return glm::distance(a, b);
}

}  // namespace qb::navtest
