// Many character movers walking for a while among turned walls, pillars and rounded posts:
// every move ends exactly where the same move ends in a world whose static solids were just
// rebuilt (so nothing found for earlier moves can be used), and grounded agrees. Movers keep
// what the static grid gave them between moves; this checks that it never changes a move.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "../support/FixedSequence.h"

namespace qb {
namespace {

using Sequence = test_support::FixedSequence;

TEST(PhysicsMoverCrowd, MovesAmongManyWallsAgreeWithFreshlyFoundSolids) {
    PhysicsWorld kept, fresh;
    PhysicsWorld* worlds[2] = {&kept, &fresh};
    Sequence seq{4242};
    auto addBoth = [&](const ShapeDesc& d) {
        const ShapeId a = kept.add(d, 0), b = fresh.add(d, 0);
        EXPECT_EQ(a, b);
        return a;
    };
    addBoth({.kind = ShapeKind::Box, .center = {0, -0.5f, 0}, .halfExtents = {30, 0.5f, 30}, .isStatic = true});
    for (int i = 0; i < 120; ++i) {
        const glm::vec3 at{seq.between(-20, 20), 0, seq.between(-20, 20)};
        if (i % 4 == 3)  // a post the movers slide round
            addBoth({.kind = ShapeKind::Capsule, .center = at + glm::vec3(0, 1, 0), .radius = seq.between(0.2f, 0.8f),
                     .height = 2, .isStatic = true});
        else
            addBoth({.kind = ShapeKind::Box, .center = at + glm::vec3(0, seq.between(0.2f, 1.0f), 0),
                     .halfExtents = {seq.between(0.1f, 2), seq.between(0.2f, 1), seq.between(0.1f, 0.5f)},
                     .yawDegrees = seq.between(0, 360), .isStatic = true});
    }
    // A far static box switched off and on before every move of the second world: its grid
    // and everything found from it start afresh each time.
    const ShapeId flicker = addBoth({.kind = ShapeKind::Box, .center = {100, 0, 100}, .isStatic = true});
    struct Walker {
        ShapeId id;
        glm::vec3 heading;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 40; ++i) {
        const float a = seq.between(0, 6.2832f);
        const float speed = seq.between(0.02f, 0.4f);
        walkers.push_back({addBoth({.kind = ShapeKind::Capsule,
                                    .center = {seq.between(-18, 18), seq.between(0.9f, 1.3f), seq.between(-18, 18)},
                                    .radius = 0.4f, .height = 2}),
                           {speed * std::cos(a), -0.02f, speed * std::sin(a)}});
    }
    int blocked = 0, grounded = 0;
    for (int step = 0; step < 150; ++step) {
        for (Walker& w : walkers) {
            fresh.setEnabled(flicker, false);
            fresh.setEnabled(flicker, true);
            bool g[2];
            glm::vec3 at[2];
            const glm::vec3 before = kept.shape(w.id)->center;
            for (int k = 0; k < 2; ++k) at[k] = worlds[k]->moveCharacter(w.id, w.heading, &g[k]);
            ASSERT_EQ(at[0], at[1]) << "step " << step << " walker " << w.id;
            ASSERT_EQ(g[0], g[1]) << "step " << step << " walker " << w.id;
            grounded += g[0];
            // Blocked or out at the edge: turn somewhere else.
            const glm::vec3 moved = at[0] - before;
            if (std::hypot(moved.x, moved.z) < 0.5f * std::hypot(w.heading.x, w.heading.z) ||
                std::fabs(at[0].x) > 20 || std::fabs(at[0].z) > 20) {
                ++blocked;
                const float a = std::atan2(-at[0].z, -at[0].x) + seq.between(-1.5f, 1.5f);
                const float speed = std::hypot(w.heading.x, w.heading.z);
                w.heading = {speed * std::cos(a), -0.02f, speed * std::sin(a)};
            }
        }
        kept.step({});
        fresh.step({});
    }
    // The walk met walls often and stood on the ground most of the time.
    EXPECT_GT(blocked, 100);
    EXPECT_GT(grounded, 150 * 40 / 2);
}

}  // namespace
}  // namespace qb
