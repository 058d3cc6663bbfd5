#pragma once
// The physics cost figure: one physics step (every character moved, the detection volumes put
// on their characters, then the contacts found and delivered) divided by the number of shapes,
// for a level of 50 shapes and one of 5,000 at the same density (the level grows with the
// count). Both are measured in the same run, interleaved, best of several rounds.
//
// Recipe:  const PhysicsFigure f = measurePhysicsFigure();   // takes a few seconds
//          printf("%.3f %.3f ratio %.2f", f.perShapeSmall, f.perShapeLarge, f.perShapeLarge / f.perShapeSmall);
//
// The level, per 10 shapes: 4 walking characters (capsules, radius 0.4), 2 detection volumes
// (spheres of radius 1.5 riding on characters), 1 static pickup volume, 3 static walls (0.2
// thick, turned), over one ground slab, 4 square metres per shape. Characters walk 0.1 per
// step, turn another way when blocked and back inside at the level's edge. Wall-clock timing: for
// benchmarks only, never for game logic.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

struct PhysicsFigure {
    double perShapeSmall = 0;   // microseconds per shape per step, 50 shapes
    double perShapeLarge = 0;   // the same at 5,000 shapes
    // Contacts delivered per shape per step: equal densities give about equal numbers.
    double contactsSmall = 0, contactsLarge = 0;
};

namespace physics_bench {

// A fixed sequence (splitmix64), so both runs and every machine see the same level.
struct Sequence {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    float between(float lo, float hi) { return lo + (hi - lo) * float(next() >> 40) / float(1 << 24); }
};

class Level {
public:
    explicit Level(int shapes) : seq_{uint64_t(shapes) * 7919u + 1} {
        half_ = 0.5f * std::sqrt(4.0f * float(shapes));
        world_.add({.kind = qb::ShapeKind::Box, .center = {0, -0.5f, 0},
                    .halfExtents = {half_ + 2, 0.5f, half_ + 2}, .isStatic = true}, 0);
        for (int i = 1; i < shapes; ++i) {
            const glm::vec3 at{seq_.between(-half_, half_), 0, seq_.between(-half_, half_)};
            switch (i % 10) {
            case 0: case 3: case 5: case 8: {  // a character
                const qb::ShapeId id = world_.add({.kind = qb::ShapeKind::Capsule, .center = at + glm::vec3(0, 1, 0),
                                                   .radius = 0.4f, .height = 2}, uint64_t(i));
                walkers_.push_back({id, seq_.between(0, 6.2832f)});
                break;
            }
            case 1: case 6:  // a detection volume, put on a character each step
                riders_.push_back(world_.add({.kind = qb::ShapeKind::Sphere, .center = at, .radius = 1.5f,
                                              .trigger = true}, uint64_t(i)));
                break;
            case 2:  // a pickup
                world_.add({.kind = qb::ShapeKind::Box, .center = at + glm::vec3(0, 0.5f, 0), .halfExtents = {0.4f, 0.5f, 0.4f},
                            .trigger = true, .isStatic = true}, uint64_t(i));
                break;
            default:  // a wall
                world_.add({.kind = qb::ShapeKind::Box, .center = at + glm::vec3(0, 1, 0),
                            .halfExtents = {seq_.between(1, 2), 1, 0.1f}, .yawDegrees = seq_.between(0, 360),
                            .isStatic = true}, uint64_t(i));
                break;
            }
        }
        shapes_ = shapes;
    }

    int shapes() const { return shapes_; }
    double contactsPerShapeStep() const { return double(contacts_) / (double(steps_) * shapes_); }

    void step() {
        ++steps_;
        for (Walker& w : walkers_) {
            const glm::vec3 want{0.1f * std::cos(w.heading), w.grounded ? 0.0f : -0.01f, 0.1f * std::sin(w.heading)};
            const glm::vec3 before = world_.shape(w.id)->center;
            const glm::vec3 at = world_.moveCharacter(w.id, want, &w.grounded);
            const float moved = std::hypot(at.x - before.x, at.z - before.z);
            if (std::fabs(at.x) > half_ || std::fabs(at.z) > half_)
                w.heading = std::atan2(-at.z, -at.x) + seq_.between(-1.0f, 1.0f);  // back inside
            else if (moved < 0.05f)
                w.heading += seq_.between(1.0f, 5.28f);  // blocked: any other way

        }
        for (size_t r = 0; r < riders_.size() && !walkers_.empty(); ++r) {
            const glm::vec3 on = world_.shape(walkers_[r % walkers_.size()].id)->center;
            world_.setPose(riders_[r], on, 0);
        }
        world_.step([this](const qb::ContactEvent&) { ++contacts_; });
    }

private:
    struct Walker {
        qb::ShapeId id;
        float heading;
        bool grounded = false;
    };
    Sequence seq_;
    float half_ = 0;
    int shapes_ = 0;
    qb::PhysicsWorld world_;
    std::vector<Walker> walkers_;
    std::vector<qb::ShapeId> riders_;
    uint64_t contacts_ = 0;
    uint64_t steps_ = 0;
};

// Microseconds per shape per step over enough steps for about `shapeSteps` shape-steps.
inline double timeSteps(Level& level, double shapeSteps) {
    const int steps = std::max(1, int(shapeSteps / level.shapes()));
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) level.step();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    return us / (double(steps) * level.shapes());
}

}  // namespace physics_bench

inline PhysicsFigure measurePhysicsFigure() {
    physics_bench::Level small(50), large(5000);
    // Settle: characters out of walls, buffers at their working size.
    for (int i = 0; i < 100; ++i) small.step();
    for (int i = 0; i < 20; ++i) large.step();
    PhysicsFigure f{1e30, 1e30};
    for (int round = 0; round < 5; ++round) {
        f.perShapeSmall = std::min(f.perShapeSmall, physics_bench::timeSteps(small, 1e6));
        f.perShapeLarge = std::min(f.perShapeLarge, physics_bench::timeSteps(large, 1e6));
    }
    f.contactsSmall = small.contactsPerShapeStep();
    f.contactsLarge = large.contactsPerShapeStep();
    return f;
}
