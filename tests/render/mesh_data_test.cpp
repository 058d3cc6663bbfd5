// The renderer's own shapes: inside the unit box, outward-facing, closed where they should be
// and of about the right volume (a wrong winding or a missing face shows up as a wrong sign or
// a volume far off).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/render/MeshData.h"

namespace {

using qb::MeshShape;

struct ShapeRow {
    const char* name;
    MeshShape shape;
    float aspect;
    bool closed;
    float volume;       // of the unit-box shape (the ideal, smooth one), 0 for open shapes
    glm::vec3 extent;   // size of the bounding box
};

// A capsule of aspect 2 squashed into the unit box: a cylinder of height 1/2 and two half-balls
// of radius 1/2 squashed to height 1/4 each.
constexpr float kPi = std::numbers::pi_v<float>;
const float kCapsule2 = kPi * 0.25f * 0.5f + (4.0f / 3.0f) * kPi * 0.125f * 0.5f;

const ShapeRow kShapes[] = {
    {"box", MeshShape::Box, 2, true, 1.0f, {1, 1, 1}},
    {"plane", MeshShape::Plane, 2, false, 0, {1, 0, 1}},
    {"quad", MeshShape::Quad, 2, false, 0, {1, 1, 0}},
    {"cylinder", MeshShape::Cylinder, 2, true, kPi / 4, {1, 1, 1}},
    {"cone", MeshShape::Cone, 2, true, kPi / 12, {1, 1, 1}},
    {"sphere", MeshShape::Sphere, 1, true, kPi / 6, {1, 1, 1}},
    {"capsule2", MeshShape::Capsule, 2, true, kCapsule2, {1, 1, 1}},
    {"capsule1", MeshShape::Capsule, 1, true, kPi / 6, {1, 1, 1}},
    {"torus", MeshShape::Torus, 2, true, 2 * kPi * kPi * 0.375f * 0.125f * 0.125f, {1, 0.25f, 1}},
};

class MeshShapeTest : public ::testing::TestWithParam<ShapeRow> {};

void checkShape(const ShapeRow& row, qb::Detail detail) {
    const qb::MeshData m = qb::buildMesh(row.shape, row.aspect, detail);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);

    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(hi[a] - lo[a], row.extent[a], 1e-4f) << "axis " << a;
        EXPECT_NEAR(hi[a] + lo[a], 0.0f, 1e-4f) << "centred on axis " << a;
    }

    double volume = 0;
    int flipped = 0, slivers = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[i + k], m.vertices.size());
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        const glm::vec3 g = glm::cross(b.position - a.position, c.position - a.position);
        volume += glm::dot(a.position, glm::cross(b.position, c.position)) / 6.0;
        // A triangle of no area draws nothing and still costs the rasteriser its setup.
        if (glm::length(g) < 1e-7f) {
            ++slivers;
            continue;
        }
        if (glm::dot(g, a.normal + b.normal + c.normal) <= 0) ++flipped;
    }
    EXPECT_EQ(flipped, 0) << "triangles wound against their normals";
    EXPECT_EQ(slivers, 0) << "triangles of no area (at the poles)";
    if (row.closed) {
        // Low-poly keeps most of the round volume: 90% and more in full detail, 75% in low;
        // the tiny diamonds keep about a third.
        const double keep = detail == qb::Detail::Full ? 0.12 : detail == qb::Detail::Low ? 0.25 : 0.7;
        EXPECT_NEAR(volume, row.volume, row.volume * keep) << "signed volume";
    }
}

TEST_P(MeshShapeTest, FitsTheUnitBoxFacesOutwardAndHasItsVolume) {
    {
        SCOPED_TRACE("full detail");
        checkShape(GetParam(), qb::Detail::Full);
    }
    {
        SCOPED_TRACE("low detail");
        checkShape(GetParam(), qb::Detail::Low);
    }
    SCOPED_TRACE("tiny detail");
    checkShape(GetParam(), qb::Detail::Tiny);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CapsuleAspect, RoundsToTenthsWithinOneToEight) {
    const struct {
        float in, out;
    } rows[] = {{2.0f, 2.0f}, {2.04f, 2.0f}, {2.06f, 2.1f}, {0.3f, 1.0f}, {50.0f, 8.0f}, {NAN, 2.0f}};
    for (const auto& r : rows) EXPECT_FLOAT_EQ(qb::capsuleAspectBucket(r.in), r.out) << r.in;
}

}  // namespace
