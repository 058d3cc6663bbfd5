// The broadphase must not change a single contact: a crowded random level (moving, switching,
// removing and adding shapes between steps) gives exactly the contacts of a test of every
// trigger against every shape, in the same order, whatever the cell size. And the grid alone
// finds exactly the overlapping bounds.
#include <algorithm>
#include <cstdint>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "../support/FixedSequence.h"
#include "platform/physics/SpatialGrid.h"

namespace qb {
namespace {

using Sequence = test_support::FixedSequence;

ShapeDesc randomShape(Sequence& seq) {
    ShapeDesc d;
    const float pick = seq.between(0, 3);
    d.kind = pick < 1 ? ShapeKind::Sphere : pick < 2 ? ShapeKind::Box : ShapeKind::Capsule;
    d.center = {seq.between(-30, 30), seq.between(0, 6), seq.between(-30, 30)};
    d.radius = seq.between(0.2f, 1.5f);
    d.height = seq.between(2 * d.radius, 4);
    d.halfExtents = {seq.between(0.2f, 2), seq.between(0.2f, 2), seq.between(0.2f, 2)};
    if (seq.chance(0.1f)) d.halfExtents.x = 6;  // long walls span many cells
    d.yawDegrees = seq.between(0, 360);
    d.trigger = seq.chance(0.25f);
    d.isStatic = seq.chance(0.3f);
    return d;
}

// What the brute-force side knows of a shape.
struct Known {
    ShapeId id;
    ShapeDesc desc;
    bool alive = true, enabled = true;
};

using Contact = std::tuple<int, uint64_t, uint64_t>;  // kind, trigger's user, other's user

class PhysicsGridAgreement : public ::testing::TestWithParam<float> {};

TEST_P(PhysicsGridAgreement, GridGivesTheContactsOfTestingEveryPair) {
    PhysicsWorld world(GetParam());
    Sequence seq{20240611};
    std::vector<Known> known;  // index = user number = order of addition
    auto addShape = [&](const ShapeDesc& d) {
        known.push_back({world.add(d, known.size()), d});
    };
    for (int i = 0; i < 2000; ++i) addShape(randomShape(seq));
    // A few shapes far larger than a cell: the ground, a zone over half the level.
    addShape({.kind = ShapeKind::Box, .center = {0, -0.5f, 0}, .halfExtents = {40, 0.5f, 40}, .isStatic = true});
    addShape({.kind = ShapeKind::Box, .center = {5, 2, 5}, .halfExtents = {20, 3, 20}, .trigger = true});
    addShape({.kind = ShapeKind::Box, .center = {-5, 2, 0}, .halfExtents = {15, 2, 25}, .trigger = true, .isStatic = true});

    std::set<std::pair<size_t, size_t>> inside;  // the pairs known to overlap, by user number
    auto forget = [&](size_t who) {
        std::erase_if(inside, [&](const auto& p) { return p.first == who || p.second == who; });
    };
    size_t totals[3] = {0, 0, 0};
    for (int step = 0; step < 6; ++step) {
        // Brute force: every live trigger against every live contact shape.
        std::vector<ShapeGeom> geoms;
        for (const Known& k : known) geoms.push_back(ShapeGeom::from(k.desc));
        std::set<std::pair<size_t, size_t>> now;
        for (size_t t = 0; t < known.size(); ++t) {
            const Known& kt = known[t];
            if (!kt.alive || !kt.enabled || !kt.desc.trigger) continue;
            for (size_t o = 0; o < known.size(); ++o) {
                const Known& ko = known[o];
                if (!ko.alive || !ko.enabled || ko.desc.trigger || (kt.desc.isStatic && ko.desc.isStatic)) continue;
                if (overlap(geoms[t], geoms[o])) now.insert({t, o});
            }
        }
        std::vector<Contact> expected;
        for (const auto& p : now)
            if (!inside.count(p)) expected.emplace_back(0, p.first, p.second);
        for (const auto& p : now)
            if (inside.count(p)) expected.emplace_back(1, p.first, p.second);
        for (const auto& p : inside)
            if (!now.count(p)) expected.emplace_back(2, p.first, p.second);
        inside = now;

        std::vector<Contact> got;
        world.step([&](const ContactEvent& e) { got.emplace_back(int(e.kind), e.triggerUser, e.otherUser); });
        ASSERT_EQ(got, expected) << "step " << step;
        for (const Contact& c : got) ++totals[std::get<0>(c)];

        // Between steps: move a fifth of the moving shapes, switch a few, remove a few, add a few.
        for (size_t i = 0; i < known.size(); ++i) {
            Known& k = known[i];
            if (!k.alive) continue;
            if (!k.desc.isStatic && seq.chance(0.2f)) {
                const float jump = seq.chance(0.1f) ? 10.0f : 0.6f;
                k.desc.center += glm::vec3(seq.between(-jump, jump), seq.between(-0.3f, 0.3f), seq.between(-jump, jump));
                k.desc.yawDegrees += seq.between(-20, 20);
                world.setPose(k.id, k.desc.center, k.desc.yawDegrees);
            }
            if (seq.chance(0.03f)) {
                k.enabled = !k.enabled;
                world.setEnabled(k.id, k.enabled);
                if (!k.enabled) forget(i);
            } else if (seq.chance(0.01f)) {
                k.alive = false;
                world.remove(k.id);
                forget(i);
            }
        }
        for (int i = 0; i < 15; ++i) addShape(randomShape(seq));
    }
    // The level is crowded enough for every kind of contact to come up many times.
    EXPECT_GT(totals[0], 1000u);
    EXPECT_GT(totals[1], 1000u);
    EXPECT_GT(totals[2], 100u);
}

INSTANTIATE_TEST_SUITE_P(CellSizes, PhysicsGridAgreement, ::testing::Values(0.5f, 2.0f, 8.0f));

// The grid on its own: boxes near the origin, far away (sharing buckets with near ones), beyond
// the clamped cell range, and huge; every query visits exactly the boxes it overlaps, once.
TEST(PhysicsGrid, QueriesVisitExactlyTheOverlappingBoundsOnce) {
    Sequence seq{77};
    auto randomBox = [&](float spread, float size) {
        const glm::vec3 c{seq.between(-spread, spread), seq.between(-2, 2), seq.between(-spread, spread)};
        const glm::vec3 h{seq.between(0.01f, size), seq.between(0.01f, size), seq.between(0.01f, size)};
        return Aabb{c - h, c + h};
    };
    for (int round = 0; round < 3; ++round) {
        SpatialGrid grid(1.5f);
        std::vector<Aabb> boxes;
        for (int i = 0; i < 400; ++i) boxes.push_back(randomBox(20, 2));
        for (int i = 0; i < 100; ++i) boxes.push_back(randomBox(5000, 3));
        for (int i = 0; i < 10; ++i) boxes.push_back(randomBox(1e12f, 1e11f));
        boxes.push_back({glm::vec3(-1e30f), glm::vec3(1e30f)});
        for (uint32_t i = 0; i < boxes.size(); ++i) grid.insert(i * 3 + round, boxes[i]);  // sparse item numbers
        grid.build();
        EXPECT_EQ(grid.itemCount(), boxes.size());
        for (int q = 0; q < 300; ++q) {
            const Aabb box = q % 3 == 0 ? randomBox(5000, 40) : randomBox(25, 4);
            std::vector<uint32_t> got, want;
            grid.query(box, [&](uint32_t item) { got.push_back(item); });
            for (uint32_t i = 0; i < boxes.size(); ++i)
                if (aabbOverlap(boxes[i], box)) want.push_back(i * 3 + round);
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got, want) << "round " << round << " query " << q;
        }
    }
}

}  // namespace
}  // namespace qb
