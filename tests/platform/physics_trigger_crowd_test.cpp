// Many moving triggers drifting for a long while among still walls (nothing static changes, so
// what was found near a trigger at one step may serve later ones): at every step each trigger
// overlaps exactly the shapes a test of every shape finds, in order of addition.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "../support/FixedSequence.h"

namespace qb {
namespace {

using Sequence = test_support::FixedSequence;

TEST(PhysicsTriggerCrowd, DriftingTriggersAmongStillWallsFindWhatTestingEveryShapeFinds) {
    PhysicsWorld world;
    Sequence seq{9001};
    struct Known {
        ShapeId id;
        ShapeDesc desc;
        glm::vec3 drift{0.0f};
    };
    std::vector<Known> known;  // in order of addition
    auto add = [&](const ShapeDesc& d, glm::vec3 drift = glm::vec3(0.0f)) {
        known.push_back({world.add(d, known.size()), d, drift});
    };
    add({.kind = ShapeKind::Box, .center = {0, -0.5f, 0}, .halfExtents = {30, 0.5f, 30}, .isStatic = true});
    for (int i = 0; i < 250; ++i) {
        const glm::vec3 at{seq.between(-25, 25), seq.between(0.2f, 1.5f), seq.between(-25, 25)};
        if (i % 5 == 4)
            add({.kind = ShapeKind::Capsule, .center = at, .radius = seq.between(0.2f, 0.6f), .height = 2, .isStatic = true});
        else
            add({.kind = ShapeKind::Box, .center = at,
                 .halfExtents = {seq.between(0.1f, 2), seq.between(0.2f, 1), seq.between(0.1f, 0.4f)},
                 .yawDegrees = seq.between(0, 360), .isStatic = true});
    }
    for (int i = 0; i < 80; ++i) {
        const glm::vec3 at{seq.between(-25, 25), seq.between(0, 2), seq.between(-25, 25)};
        // Slow and fast drifts: some stay long inside what was found for them, some leave it
        // every step.
        const float speed = i % 4 == 0 ? 0.7f : 0.08f;
        const glm::vec3 drift{seq.between(-speed, speed), 0, seq.between(-speed, speed)};
        const float pick = seq.between(0, 3);
        ShapeDesc d{.kind = pick < 1 ? ShapeKind::Sphere : pick < 2 ? ShapeKind::Box : ShapeKind::Capsule,
                    .center = at, .halfExtents = {seq.between(0.3f, 1.5f), 0.5f, seq.between(0.3f, 1.5f)},
                    .radius = seq.between(0.4f, 1.5f), .height = 3, .yawDegrees = seq.between(0, 360)};
        d.trigger = i % 2 == 0;  // the others are moving contact shapes
        add(d, drift);
    }
    size_t pairs = 0;
    for (int step = 0; step < 120; ++step) {
        world.step({});
        std::vector<ShapeGeom> geoms;
        for (const Known& k : known) geoms.push_back(ShapeGeom::from(k.desc));
        for (size_t t = 0; t < known.size(); ++t) {
            if (!known[t].desc.trigger) continue;
            std::vector<ShapeId> want;
            for (size_t o = 0; o < known.size(); ++o)
                if (!known[o].desc.trigger && overlap(geoms[t], geoms[o])) want.push_back(known[o].id);
            ASSERT_EQ(world.overlapping(known[t].id), want) << "step " << step << " trigger " << t;
            pairs += want.size();
        }
        for (Known& k : known) {
            if (k.drift == glm::vec3(0.0f)) continue;
            k.desc.center += k.drift;
            if (std::abs(k.desc.center.x) > 25) k.drift.x = -k.drift.x;
            if (std::abs(k.desc.center.z) > 25) k.drift.z = -k.drift.z;
            k.desc.yawDegrees += 3;
            world.setPose(k.id, k.desc.center, k.desc.yawDegrees);
        }
    }
    EXPECT_GT(pairs, 120u * 40);  // the triggers met walls and each other's shapes all along
}

}  // namespace
}  // namespace qb
