// Building the walkable mesh: what is walkable, what blocks, and how bad input is reported.
#include "nav_test_level.h"

#include <cmath>
#include <limits>

namespace qb {
namespace {

using navtest::testLevel;

// Flat 20 x 20 ground centred on the origin with no walls and groundY left at its default, so
// anything blocked in a test comes from the boxes that test adds.
NavGeometry openGround() {
    NavGeometry g;
    g.groundMin = {-10.0f, -10.0f};
    g.groundMax = {10.0f, 10.0f};
    return g;
}

TEST(NavMesh, PointsOnOpenGroundProjectOntoTheGroundPlane) {
    for (float groundY : {0.0f, 2.5f, -7.3f}) {
        NavGeometry g = openGround();
        g.groundY = groundY;
        std::string error;
        auto mesh = NavMesh::build(g, {}, &error);
        ASSERT_NE(mesh, nullptr) << error;
        EXPECT_TRUE(error.empty());
        // The query starts half a unit above the ground, so a mesh that merely echoed the query's
        // height would fail the check on y below.
        const auto p = mesh->nearestPoint({3.0f, groundY + 0.5f, -2.0f});
        ASSERT_TRUE(p.has_value());
        EXPECT_FLOAT_EQ(p->x, 3.0f);
        EXPECT_FLOAT_EQ(p->z, -2.0f);
        EXPECT_NEAR(p->y, groundY, 1e-3f) << "the mesh floats above the ground";
    }
}

TEST(NavMesh, GroundEdgeAndWallsKeepAgentRadiusClear) {
    auto mesh = navtest::buildTestLevel();
    ASSERT_NE(mesh, nullptr);
    // Just inside the ground's edge: moved in to about agentRadius from it.
    const auto nearEdge = mesh->nearestPoint({9.9f, 0.0f, 2.0f});
    ASSERT_TRUE(nearEdge.has_value());
    // The expected edge is 10 - 0.4 = 9.6, and the tolerance accepts 9.35 to 9.85. The probe's own
    // x of 9.9 lies outside that band, so returning it unmoved fails.
    EXPECT_NEAR(nearEdge->x, 10.0f - 0.4f, 0.25f);
    // Touching the wall's face (x = 0.25): pushed out to the walkable edge.
    const auto nearWall = mesh->nearestPoint({0.3f, 0.0f, 1.0f});
    ASSERT_TRUE(nearWall.has_value());
    // Here the edge is 0.25 + 0.4 = 0.65 with 0.4 to 0.9 accepted, so the probe's x of 0.3 has to
    // move as well.
    EXPECT_NEAR(nearWall->x, 0.25f + 0.4f, 0.25f);
    // This point is 30 units past the ground's edge on both axes: a far query must give no point
    // at all, not one clamped to the edge.
    EXPECT_FALSE(mesh->nearestPoint(navtest::kOffLevel).has_value());
}

// No box is ever walkable on top, whatever its height: a low one is not a step, a wide one
// is not an island. Boxes are 5 x 5, so their middle is beyond the search radius.
TEST(NavMesh, BoxTopsAreNeverWalkable) {
    struct Row { float height; };
    for (const Row row : {Row{0.25f}, Row{0.6f}, Row{1.0f}, Row{1.5f}, Row{3.0f}}) {
        NavGeometry g = openGround();
        // Centre and half height are both height / 2, so the box stands on the ground and its top
        // is exactly at row.height. It covers -0.5 to 4.5 in x and z.
        g.walls.push_back({{2.0f, row.height / 2, 2.0f}, {2.5f, row.height / 2, 2.5f}});
        auto mesh = NavMesh::build(g);
        ASSERT_NE(mesh, nullptr);
        EXPECT_FALSE(mesh->nearestPoint({2.0f, row.height, 2.0f}).has_value())
            << "top of a box " << row.height << " high is walkable";
        EXPECT_FALSE(mesh->nearestPoint({2.0f, 0.0f, 2.0f}).has_value())
            << "ground under a box " << row.height << " high is walkable";
        // Without this control, a mesh with nothing walkable would pass the two checks above.
        EXPECT_TRUE(mesh->nearestPoint({-6.0f, 0.0f, -6.0f}).has_value());
    }
}

TEST(NavMesh, BoxesHighAboveTheGroundLetAgentsPassUnder) {
    struct Row { float bottom; bool walkableUnder; };
    // With its centre at bottom + 0.5 and a half height of 0.5, the box spans bottom to bottom +
    // 1. The rows put the headroom an agent needs between 1.5 and 2.5. The probe is 3 units in
    // from each side, so walkable ground beside the box should not be found in its place.
    for (const Row row : {Row{0.5f, false}, Row{1.5f, false}, Row{2.5f, true}, Row{6.0f, true}}) {
        NavGeometry g = openGround();
        g.walls.push_back({{0.0f, row.bottom + 0.5f, 0.0f}, {3.0f, 0.5f, 3.0f}});
        auto mesh = NavMesh::build(g);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->nearestPoint({0.0f, 0.0f, 0.0f}).has_value(), row.walkableUnder)
            << "box bottom at " << row.bottom;
    }
}

// yaw turns right-handed about +y: +45 lays a box's long x axis along (1, 0, -1).
TEST(NavMesh, YawTurnsBoxesAboutTheUpAxis) {
    struct Row { float yaw; glm::vec3 probe; bool inside; };
    // The box is 4.5 by 1.5 in half size, so a probe 3 out along the long axis is inside and one 3
    // out along the short axis is outside. At 45 degrees, (2, 0, -2) lies about 2.83 along the
    // long axis and is inside, while (2, 0, 2) lies 2.83 across it, beyond 1.5. The last two rows
    // are the same turn written as -45 and 315.
    const Row rows[] = {
        {0.0f, {3.0f, 0.0f, 0.0f}, true},
        {0.0f, {0.0f, 0.0f, 3.0f}, false},
        {90.0f, {0.0f, 0.0f, 3.0f}, true},
        {90.0f, {3.0f, 0.0f, 0.0f}, false},
        {45.0f, {2.0f, 0.0f, -2.0f}, true},
        {45.0f, {2.0f, 0.0f, 2.0f}, false},
        {-45.0f, {2.0f, 0.0f, 2.0f}, true},
        {315.0f, {2.0f, 0.0f, 2.0f}, true},
    };
    for (const Row& row : rows) {
        NavGeometry g = openGround();
        g.walls.push_back({{0.0f, 1.0f, 0.0f}, {4.5f, 1.0f, 1.5f}, row.yaw});
        auto mesh = NavMesh::build(g);
        ASSERT_NE(mesh, nullptr);
        const auto p = mesh->nearestPoint(row.probe);
        EXPECT_EQ(!p.has_value(), row.inside) << "yaw " << row.yaw << " probe " << row.probe.x
                                              << ", " << row.probe.z;
        // Having a point is not enough for an outside probe, since it could be a neighbour within
        // the search radius. Getting x and z back unchanged shows the probe itself is on the mesh.
        if (p && !row.inside) {
            EXPECT_FLOAT_EQ(p->x, row.probe.x);
            EXPECT_FLOAT_EQ(p->z, row.probe.z);
        }
    }
}

TEST(NavMesh, BadInputFailsWithOneLineNamingTheProblem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The text in says must occur somewhere in the error; what only labels a failing row.
    struct Row { const char* what; NavGeometry geometry; NavBuildSettings settings; const char* says; };
    // Each row starts from a fresh, valid level and breaks one thing, so the message can only be
    // about that change.
    auto level = [](auto change) {
        NavGeometry g = testLevel();
        change(g);
        return g;
    };
    auto settings = [](auto change) {
        NavBuildSettings s;
        change(s);
        return s;
    };
    // Wall numbers count from zero in the order testLevel adds them: 0 is the long wall, 1 the
    // closed box, 2 the first side of the ring. The 825 x 825 ground gives 17015625 cells, which
    // is 4125 squared, or 0.2 per cell side. The 1e29 rows are finite, so a check for NaN alone
    // would let them through. In the last row every number is valid, but a box of half size 11
    // covers the whole ground of half size 10, so the failure is about the result.
    const Row rows[] = {
        {"empty ground", level([](NavGeometry& g) { g.groundMax.x = g.groundMin.x; }), {}, "empty"},
        {"flipped ground", level([](NavGeometry& g) { std::swap(g.groundMin, g.groundMax); }), {}, "empty"},
        {"NaN ground", level([&](NavGeometry& g) { g.groundY = nan; }), {}, "finite"},
        {"NaN wall", level([&](NavGeometry& g) { g.walls[1].center.x = nan; }), {}, "wall 1"},
        {"negative wall", level([](NavGeometry& g) { g.walls[2].halfExtents.y = -1; }), {}, "wall 2"},
        {"zero cell", testLevel(), settings([](NavBuildSettings& s) { s.cellSize = 0; }), "cellSize"},
        {"NaN radius", testLevel(), settings([&](NavBuildSettings& s) { s.agentRadius = nan; }),
         "agentRadius"},
        {"too many cells", level([](NavGeometry& g) { g.groundMax.x = 5000; }), {}, "cells"},
        {"more cells than Recast numbers",
         level([](NavGeometry& g) { g.groundMin = {-412.5f, -412.5f}; g.groundMax = {412.5f, 412.5f}; }), {},
         "17015625 cells, more than the 16777216"},
        {"wall far off", level([](NavGeometry& g) { g.walls[0].center.x = 1e29f; }), {},
         "wall 0 reaches more than 1e+06 from the origin"},
        {"huge wall", level([](NavGeometry& g) { g.walls[1].halfExtents.y = 1e29f; }), {}, "wall 1 reaches"},
        {"ground far off", level([](NavGeometry& g) { g.groundMin.x += 2e6f; g.groundMax.x += 2e6f; }), {},
         "the ground rectangle"},
        {"all walled", level([](NavGeometry& g) { g.walls.push_back({{0, 1, 0}, {11, 1, 11}}); }), {},
         "nothing is walkable"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_EQ(NavMesh::build(row.geometry, row.settings, &error), nullptr) << row.what;
        EXPECT_NE(error.find(row.says), std::string::npos) << row.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << row.what << ": " << error;
        // The error pointer is optional, so each failure must also return null when there is
        // nowhere to write the message.
        EXPECT_EQ(NavMesh::build(row.geometry, row.settings), nullptr) << row.what << " without error";
    }
}

}  // namespace
}  // namespace qb
