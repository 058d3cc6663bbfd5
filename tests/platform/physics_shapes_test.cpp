// Overlap of two placed shapes, checked against distances worked out by hand. Several rows are
// chosen so that the bounding boxes overlap but the shapes do not (or only the turned shape
// reaches), so a bounds-only or unturned test fails them.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/Shapes.h"

namespace qb {
namespace {

ShapeDesc sphere(glm::vec3 c, float r) { return {.kind = ShapeKind::Sphere, .center = c, .radius = r}; }
ShapeDesc box(glm::vec3 c, glm::vec3 half, float yaw = 0) {
    return {.kind = ShapeKind::Box, .center = c, .halfExtents = half, .yawDegrees = yaw};
}
ShapeDesc capsule(glm::vec3 c, float r, float h) {
    return {.kind = ShapeKind::Capsule, .center = c, .radius = r, .height = h};
}

// Local z of a box turned by yaw degrees, in world space.
glm::vec3 localZ(float yaw) {
    const float a = glm::radians(yaw);
    return {std::sin(a), 0, std::cos(a)};
}

struct OverlapRow {
    std::string name;
    ShapeDesc a, b;
    bool overlaps;
};

void PrintTo(const OverlapRow& row, std::ostream* os) { *os << row.name; }

class PhysicsOverlap : public ::testing::TestWithParam<OverlapRow> {};

TEST_P(PhysicsOverlap, BothOrdersAgreeWithTheDistance) {
    const OverlapRow& row = GetParam();
    EXPECT_EQ(shapesOverlap(row.a, row.b), row.overlaps);
    EXPECT_EQ(shapesOverlap(row.b, row.a), row.overlaps);
}

const glm::vec3 kUnit{1, 1, 1};
const glm::vec3 kSlab{1, 1, 0.1f};  // a thin wall: 2 wide along its own x, 0.2 thick along z

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsOverlap,
    ::testing::Values(
        OverlapRow{"spheres_apart", sphere({0, 0, 0}, 0.5f), sphere({1.01f, 0, 0}, 0.5f), false},
        OverlapRow{"spheres_sharing_inside", sphere({0, 0, 0}, 0.5f), sphere({0.99f, 0, 0}, 0.5f), true},
        OverlapRow{"spheres_only_touching", sphere({0, 0, 0}, 0.5f), sphere({0, 1, 0}, 0.5f), false},
        // Thin wall, unturned and turned by 90 (then it runs along z).
        OverlapRow{"sphere_at_wall_face", box({0, 0, 0}, kSlab), sphere({0, 0, 0.55f}, 0.5f), true},
        OverlapRow{"sphere_off_wall_face", box({0, 0, 0}, kSlab), sphere({0, 0, 0.65f}, 0.5f), false},
        OverlapRow{"turned_wall_reaches_along_z", box({0, 0, 0}, kSlab, 90), sphere({0, 0, 0.9f}, 0.2f), true},
        OverlapRow{"turned_wall_no_longer_along_x", box({0, 0, 0}, kSlab, 90), sphere({0.9f, 0, 0}, 0.2f), false},
        // A cube turned by 45 reaches sqrt(2) along x, but its faces stay 1 from the centre.
        OverlapRow{"turned_cube_corner", box({0, 0, 0}, kUnit, 45), sphere({1.35f, 0, 0}, 0.1f), true},
        OverlapRow{"turned_cube_face_inside_bounds", box({0, 0, 0}, kUnit, 45), sphere({1.2f, 0, 1.2f}, 0.1f), false},
        OverlapRow{"turned_box_local_z_near", box({0, 0, 0}, {2, 0.5f, 0.1f}, 30),
                   sphere(0.29f * localZ(30), 0.2f), true},
        OverlapRow{"turned_box_local_z_far", box({0, 0, 0}, {2, 0.5f, 0.1f}, 30),
                   sphere(0.31f * localZ(30), 0.2f), false},
        // Box against box: the separating direction is the first box's, the second's, or y.
        OverlapRow{"boxes_close", box({0, 0, 0}, kUnit), box({1.9f, 0, 0}, kUnit), true},
        OverlapRow{"boxes_only_touching", box({0, 0, 0}, kUnit), box({2, 0, 0}, kUnit), false},
        OverlapRow{"boxes_stacked_apart", box({0, 0, 0}, kUnit), box({0.5f, 2.1f, 0}, kUnit), false},
        OverlapRow{"corner_into_face", box({0, 0, 0}, kUnit), box({2.3f, 0, 0}, kUnit, 45), true},
        OverlapRow{"corner_short_of_face", box({0, 0, 0}, kUnit), box({2.5f, 0, 0}, kUnit, 45), false},
        OverlapRow{"face_beyond_turned_corner", box({0, 0, 0}, kUnit, 45), box({2.5f, 0, 0}, kUnit), false},
        OverlapRow{"turned_boxes_in_line_apart", box({0, 0, 0}, kUnit, 45), box({2.3f, 0, 2.3f}, kUnit, 45), false},
        OverlapRow{"turned_boxes_in_line_close", box({0, 0, 0}, kUnit, 45), box({1.3f, 0, 1.3f}, kUnit, 45), true},
        // Capsule r 0.5, height 2 at y 1: inner segment from y 0.5 to 1.5.
        OverlapRow{"capsule_above_top", capsule({0, 1, 0}, 0.5f, 2), sphere({0, 2.6f, 0}, 0.2f), false},
        OverlapRow{"capsule_top_cap", capsule({0, 1, 0}, 0.5f, 2), sphere({0, 2.1f, 0}, 0.2f), true},
        OverlapRow{"capsule_side", capsule({0, 1, 0}, 0.5f, 2), sphere({0.65f, 1, 0}, 0.2f), true},
        OverlapRow{"capsule_beside_cap", capsule({0, 1, 0}, 0.5f, 2), sphere({0.6f, 2.1f, 0}, 0.2f), false},
        OverlapRow{"capsules_side_by_side", capsule({0, 1, 0}, 0.4f, 2), capsule({0.79f, 1.5f, 0}, 0.4f, 2), true},
        OverlapRow{"capsules_apart", capsule({0, 1, 0}, 0.4f, 2), capsule({0.81f, 1.5f, 0}, 0.4f, 2), false},
        OverlapRow{"capsules_stacked_apart", capsule({0, 1, 0}, 0.4f, 2), capsule({0, 3.1f, 0}, 0.4f, 2), false},
        OverlapRow{"capsules_stacked_close", capsule({0, 1, 0}, 0.4f, 2), capsule({0, 2.9f, 0}, 0.4f, 2), true},
        // Capsule r 0.3, height 2: its bottom is 1 below its centre; box top at y 0.5.
        OverlapRow{"capsule_into_box_top", box({0, 0, 0}, {2, 0.5f, 0.1f}, 30), capsule({0, 1.45f, 0}, 0.3f, 2), true},
        OverlapRow{"capsule_above_box_top", box({0, 0, 0}, {2, 0.5f, 0.1f}, 30), capsule({0, 1.55f, 0}, 0.3f, 2), false},
        OverlapRow{"capsule_at_turned_face", box({0, 0, 0}, {2, 0.5f, 0.1f}, 30),
                   capsule(0.38f * localZ(30), 0.3f, 2), true},
        OverlapRow{"capsule_off_turned_face", box({0, 0, 0}, {2, 0.5f, 0.1f}, 30),
                   capsule(0.42f * localZ(30), 0.3f, 2), false},
        // Too short to be a capsule: a sphere of its radius.
        OverlapRow{"squat_capsule_is_a_sphere", capsule({0, 0, 0}, 0.5f, 0.2f), sphere({0, 0.95f, 0}, 0.5f), true}),
    [](const ::testing::TestParamInfo<OverlapRow>& info) { return info.param.name; });

TEST(PhysicsBounds, TurnedBoxBoundsHoldItsCorners) {
    const ShapeGeom g = ShapeGeom::from(box({1, 2, 3}, {2, 0.5f, 1}, 30));
    for (int sx : {-1, 1})
        for (int sz : {-1, 1}) {
            const glm::vec3 corner = glm::vec3(1, 2, 3) + g.toWorld({2.0f * sx, 0.5f, 1.0f * sz});
            for (int a = 0; a < 3; ++a) {
                EXPECT_LE(g.bounds.min[a], corner[a] + 1e-5f);
                EXPECT_GE(g.bounds.max[a], corner[a] - 1e-5f);
            }
        }
    // Tight: along x the turned box reaches cos30 * 2 + sin30 * 1 from its centre.
    EXPECT_NEAR(g.bounds.max.x - 1, std::cos(glm::radians(30.0f)) * 2 + 0.5f, 1e-5f);
}

}  // namespace
}  // namespace qb
