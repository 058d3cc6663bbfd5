// The character mover against static boxes: stopping at walls, sliding along them (also turned
// ones), standing on the ground, and never getting through a wall however it is pushed.
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"

namespace qb {
namespace {

constexpr float kRadius = 0.4f;  // the game's characters: radius 0.4, height 2

ShapeDesc solid(glm::vec3 c, glm::vec3 half, float yaw = 0) {
    return {.kind = ShapeKind::Box, .center = c, .halfExtents = half, .yawDegrees = yaw, .isStatic = true};
}
ShapeDesc character(glm::vec3 c, float r = kRadius) {
    return {.kind = ShapeKind::Capsule, .center = c, .radius = r, .height = 2};
}

// Unit directions of a box turned by yaw: its own x (across a thin wall) and z (along it).
glm::vec3 acrossOf(float yaw) {
    const float a = glm::radians(yaw);
    return {std::cos(a), 0, -std::sin(a)};
}
glm::vec3 alongOf(float yaw) {
    const float a = glm::radians(yaw);
    return {std::sin(a), 0, std::cos(a)};
}

// A level floor whose top is y = 0; a character standing on it has its centre at y = 1.
struct MoverWorld {
    PhysicsWorld world;
    ShapeId ground = world.add(solid({0, -0.5f, 0}, {50, 0.5f, 50}), 1);
};

// A wall 0.2 thick, its near face 2 - 0.1 from the origin across its own x, pushed into at a
// slant: the character stops at its radius from the face and keeps the part along the wall.
struct SlideRow {
    float wallYaw;
    float across, along;  // push per step, world units
};

void PrintTo(const SlideRow& r, std::ostream* os) { *os << "wall yaw " << r.wallYaw << " push " << r.across << "/" << r.along; }

class PhysicsWallSlide : public ::testing::TestWithParam<SlideRow> {};

TEST_P(PhysicsWallSlide, StopsAtTheWallAndSlidesAlongIt) {
    const SlideRow row = GetParam();
    MoverWorld m;
    const glm::vec3 across = acrossOf(row.wallYaw), along = alongOf(row.wallYaw);
    m.world.add(solid(2.0f * across + glm::vec3(0, 1, 0), {0.1f, 1.5f, 20}, row.wallYaw), 2);
    const ShapeId body = m.world.add(character({0, 1, 0}), 3);
    glm::vec3 at{0, 1, 0};
    const int steps = 40;
    for (int i = 0; i < steps; ++i) {
        bool grounded = false;
        at = m.world.moveCharacter(body, row.across * across + row.along * along, &grounded);
        EXPECT_TRUE(grounded) << "step " << i;
    }
    EXPECT_NEAR(glm::dot(at, across), 2.0f - 0.1f - kRadius, 2e-3f);
    EXPECT_NEAR(glm::dot(at, along), steps * row.along, 2e-3f);
    EXPECT_NEAR(at.y, 1.0f, 2e-3f);
    EXPECT_EQ(m.world.shape(body)->center, at);
}

INSTANTIATE_TEST_SUITE_P(Mover, PhysicsWallSlide,
                         ::testing::Values(SlideRow{0, 0.1f, 0}, SlideRow{0, 0.1f, 0.1f},
                                           SlideRow{30, 0.1f, 0.05f}, SlideRow{45, 0.3f, -0.1f},
                                           SlideRow{90, 0.5f, 0.2f}, SlideRow{200, 0.05f, 0.1f}));

TEST(PhysicsMover, StopsInACornerOfTwoWalls) {
    MoverWorld m;
    m.world.add(solid({2, 1, 0}, {0.1f, 1.5f, 5}), 2);
    m.world.add(solid({0, 1, 2}, {5, 1.5f, 0.1f}), 2);
    const ShapeId body = m.world.add(character({0, 1, 0}), 3);
    glm::vec3 at{};
    for (int i = 0; i < 30; ++i) at = m.world.moveCharacter(body, {0.2f, 0, 0.3f}, nullptr);
    EXPECT_NEAR(at.x, 1.5f, 2e-3f);
    EXPECT_NEAR(at.z, 1.5f, 2e-3f);
}

struct GroundRow {
    std::string name;
    glm::vec3 start;
    glm::vec3 push;
    int steps;
    bool grounded;     // after the last step
    float endY;
};

void PrintTo(const GroundRow& r, std::ostream* os) { *os << r.name; }

class PhysicsGrounded : public ::testing::TestWithParam<GroundRow> {};

// Ground top at y 0 for |x| < 50; a turned block with its top at y 1 around x = 10; a wall
// at x = -10, 2 high.
TEST_P(PhysicsGrounded, GroundedWhenRestingOnSomethingBelow) {
    const GroundRow& row = GetParam();
    MoverWorld m;
    m.world.add(solid({10, 0.5f, 0}, {1, 0.5f, 1}, 30), 2);
    m.world.add(solid({-10, 1, 0}, {0.1f, 1, 5}), 2);
    const ShapeId body = m.world.add(character(row.start), 3);
    bool grounded = !row.grounded;
    glm::vec3 at = row.start;
    for (int i = 0; i < row.steps; ++i) at = m.world.moveCharacter(body, row.push, &grounded);
    EXPECT_EQ(grounded, row.grounded);
    EXPECT_NEAR(at.y, row.endY, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Mover, PhysicsGrounded,
    ::testing::Values(
        GroundRow{"standing_still", {0, 1, 0}, {0, 0, 0}, 1, true, 1},
        GroundRow{"walking", {0, 1, 0}, {0.1f, 0, 0.05f}, 20, true, 1},
        GroundRow{"a_hair_above", {0, 1.01f, 0}, {0, 0, 0}, 1, true, 1.01f},
        GroundRow{"well_above", {0, 1.2f, 0}, {0, 0, 0}, 1, false, 1.2f},
        GroundRow{"falling_onto_it", {0, 1.3f, 0}, {0, -0.05f, 0}, 10, true, 1},
        GroundRow{"dropped_through_in_one_move", {0, 1.3f, 0}, {0, -0.5f, 0}, 1, true, 1},
        GroundRow{"sunk_in_is_pushed_up", {0, 0.9f, 0}, {0, 0, 0}, 1, true, 1},
        GroundRow{"on_a_turned_block", {10, 2.05f, 0}, {0, -0.1f, 0}, 2, true, 2},
        GroundRow{"against_a_wall_in_the_air", {-10.6f, 2, 0}, {0.1f, 0, 0}, 3, false, 2},
        GroundRow{"beyond_the_floor", {70, 1, 0}, {0, 0, 0}, 1, false, 1},
        GroundRow{"walked_off_the_edge", {49.2f, 1, 0}, {0.2f, 0, 0}, 10, false, 1}),
    [](const ::testing::TestParamInfo<GroundRow>& info) { return info.param.name; });

// Pushed hard at a wall from every side and angle, the character's centre stays on its own
// side, at least its radius from the near face.
TEST(PhysicsMover, NeverTunnelsThroughAWall) {
    for (float thickness : {0.2f, 0.3f, 1.0f})
        for (float radius : {0.1f, kRadius, 1.0f})
            for (float push : {0.1f, 0.3f, 0.5f})
                for (float wallYaw : {0.0f, 17.0f, 90.0f})
                    for (float slant : {0.0f, 30.0f, 60.0f, 85.0f}) {
                        MoverWorld m;
                        const glm::vec3 across = acrossOf(wallYaw), along = alongOf(wallYaw);
                        m.world.add(solid(glm::vec3(0, 2, 0), {thickness / 2, 2, 30}, wallYaw), 2);
                        const glm::vec3 start = -(thickness / 2 + radius + 0.05f) * across + glm::vec3(0, 1, 0);
                        const ShapeId body = m.world.add(character(start, radius), 3);
                        const float s = glm::radians(slant);
                        const glm::vec3 d = push * (std::cos(s) * across + std::sin(s) * along);
                        float worst = 1e9f;
                        for (int i = 0; i < 30; ++i) {
                            const glm::vec3 at = m.world.moveCharacter(body, d, nullptr);
                            worst = std::min(worst, -glm::dot(at, across) - thickness / 2);
                        }
                        EXPECT_GE(worst, radius - 2e-3f)
                            << "thickness " << thickness << " radius " << radius << " push " << push
                            << " wall yaw " << wallYaw << " slant " << slant;
                    }
}

TEST(PhysicsMover, OnlyEnabledStaticSolidsBlock) {
    struct Row {
        const char* name;
        bool isStatic, trigger, enabled;
        bool blocks;
    };
    const Row rows[] = {
        {"static_wall", true, false, true, true},
        {"switched_off_wall", true, false, false, false},
        {"moving_box", false, false, true, false},
        {"static_trigger", true, true, true, false},
    };
    for (const Row& r : rows) {
        MoverWorld m;
        ShapeDesc wall = solid({2, 1, 0}, {0.1f, 1.5f, 5});
        wall.isStatic = r.isStatic;
        wall.trigger = r.trigger;
        const ShapeId w = m.world.add(wall, 2);
        m.world.setEnabled(w, r.enabled);
        const ShapeId body = m.world.add(character({0, 1, 0}), 3);
        glm::vec3 at{};
        for (int i = 0; i < 10; ++i) at = m.world.moveCharacter(body, {0.4f, 0, 0}, nullptr);
        EXPECT_NEAR(at.x, r.blocks ? 1.5f : 4.0f, 2e-3f) << r.name;
    }
}

TEST(PhysicsMover, WallMovedOrSwitchedLaterIsSeenByTheNextMove) {
    MoverWorld m;
    const ShapeId wall = m.world.add(solid({2, 1, 0}, {0.1f, 1.5f, 5}), 2);
    const ShapeId body = m.world.add(character({0, 1, 0}), 3);
    EXPECT_NEAR(m.world.moveCharacter(body, {0.5f, 0, 0}, nullptr).x, 0.5f, 1e-4f);
    m.world.setPose(wall, {1.2f, 1, 0}, 0);
    EXPECT_NEAR(m.world.moveCharacter(body, {0.5f, 0, 0}, nullptr).x, 0.7f, 2e-3f);
    m.world.setEnabled(wall, false);
    EXPECT_NEAR(m.world.moveCharacter(body, {0.5f, 0, 0}, nullptr).x, 1.2f, 2e-3f);
}

TEST(PhysicsMover, DisabledMoverOrBrokenDisplacementStaysPut) {
    const float inf = std::numeric_limits<float>::infinity();
    const glm::vec3 pushes[] = {{0.3f, 0, 0}, {std::nanf(""), 0, 0}, {0, -inf, 0}};
    for (int i = 0; i < 3; ++i) {
        MoverWorld m;
        const ShapeId body = m.world.add(character({0, 1, 0}), 3);
        if (i == 0) m.world.setEnabled(body, false);
        bool grounded = true;
        EXPECT_EQ(m.world.moveCharacter(body, pushes[i], &grounded), glm::vec3(0, 1, 0)) << i;
        EXPECT_FALSE(grounded);
        EXPECT_EQ(m.world.shape(body)->center, glm::vec3(0, 1, 0));
    }
}

}  // namespace
}  // namespace qb
