#pragma once
// The physics cost figure: one physics step of scene objects (the movers moved, the walked
// characters placed, then the physics system's step: colliders brought up to date, overlaps
// found, contacts delivered to the trigger objects) divided by the number of shapes, for levels
// of 50 to 10,000 shapes at the same density (the level grows with the count). The sizes are
// measured in turn, round after round, and each keeps its best round.
//
// Recipe:  const auto figures = measurePhysicsFigures({50, 10000});   // takes a few seconds
//          printf("%.3f us per shape", figures[1].perShape);
//
// The level, per 10 shapes, as a level's scene holds them: 2 characters moved by character
// movers (capsules, radius 0.4; 0.1 per step, another way when blocked, back inside at the edge),
// 2 characters walked by setting their position (capsule colliders on children of a crowd
// object, as the navigation places agents), 2 detection volumes (spheres of radius 1.5 on child
// objects of the movers), 1 static pickup volume and 3 static walls (0.2 thick, turned), over
// one ground slab, 4 square metres per shape. Wall-clock timing: for benchmarks only.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench_timing.h"
#include "platform/components/CharacterMover.h"
#include "platform/components/Collider.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

struct PhysicsFigure {
    int shapes = 0;
    double perShape = 0;            // microseconds per shape per step, best round
    double contactsPerShape = 0;    // contacts delivered per shape per step: about equal at equal density
};

namespace physics_bench {

// A fixed sequence (splitmix64), so every run and every machine sees the same level.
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

// Counts the contacts its trigger object hears.
class Counter : public qb::Component {
public:
    uint64_t* count = nullptr;
    void onTriggerEnter(qb::GameObject&) override { ++*count; }
    void onTriggerStay(qb::GameObject&) override { ++*count; }
    void onTriggerExit(qb::GameObject&) override { ++*count; }
};

class Level {
public:
    explicit Level(int shapes) : seq_{uint64_t(shapes) * 7919u + 1}, shapes_(shapes) {
        physics_ = &engine_.installService(std::make_unique<qb::PhysicsSystem>(engine_));
        half_ = 0.5f * std::sqrt(4.0f * float(shapes));
        qb::GameObject& ground = engine_.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        auto& slab = ground.add<qb::Collider>();
        slab.kind = qb::ShapeKind::Box;
        slab.size = {2 * half_ + 4, 1, 2 * half_ + 4};
        slab.isStatic = true;
        qb::GameObject& crowd = engine_.createObject("Crowd");
        qb::GameObject* lastMover = &ground;
        for (int i = 1; i < shapes; ++i) {
            const glm::vec3 at{seq_.between(-half_, half_), 0, seq_.between(-half_, half_)};
            switch (i % 10) {
            case 0: case 5: {  // a character on a mover
                qb::GameObject& o = engine_.createObject("Mover", nullptr);
                o.transform().setPosition(at);
                movers_.push_back({&o.add<qb::CharacterMover>(), seq_.between(0, 6.2832f)});
                lastMover = &o;
                break;
            }
            case 3: case 8: {  // a character the navigation walks
                qb::GameObject& o = engine_.createObject("Agent", &crowd);
                o.transform().setPosition(at);
                o.add<qb::Collider>().center = {0, 1, 0};
                walked_.push_back({&o.transform(), seq_.between(0, 6.2832f)});
                break;
            }
            case 1: case 6: {  // a detection volume riding on a character
                qb::GameObject& o = engine_.createObject("Detection", lastMover);
                o.transform().setLocalPosition({0, 1, 0});
                auto& c = o.add<qb::Collider>();
                c.kind = qb::ShapeKind::Sphere;
                c.radius = 1.5f;
                c.trigger = true;
                o.add<Counter>().count = &contacts_;
                break;
            }
            case 2: {  // a pickup
                qb::GameObject& o = engine_.createObject("Pickup");
                o.transform().setPosition(at + glm::vec3(0, 0.5f, 0));
                auto& c = o.add<qb::Collider>();
                c.kind = qb::ShapeKind::Box;
                c.size = {0.8f, 1, 0.8f};
                c.trigger = true;
                c.isStatic = true;
                o.add<Counter>().count = &contacts_;
                break;
            }
            default: {  // a wall
                qb::GameObject& o = engine_.createObject("Wall");
                o.transform().setPosition(at + glm::vec3(0, 1, 0));
                o.transform().setLocalEulerAngles({0, seq_.between(0, 360), 0});
                auto& c = o.add<qb::Collider>();
                c.kind = qb::ShapeKind::Box;
                c.size = {seq_.between(2, 4), 2, 0.2f};
                c.isStatic = true;
                break;
            }
            }
        }
    }

    int shapes() const { return shapes_; }
    double contactsPerShapeStep() const { return double(contacts_) / (double(steps_) * shapes_); }

    // One physics step as the engine runs it: the behaviours' moves, then the physics system.
    void step() {
        ++steps_;
        for (Mover& m : movers_) {
            qb::Transform& t = m.mover->transform();
            const glm::vec3 before = t.position();
            m.mover->move({0.1f * std::cos(m.heading), m.mover->isGrounded() ? 0.0f : -0.01f, 0.1f * std::sin(m.heading)});
            const glm::vec3 at = t.position();
            if (outside(at))
                m.heading = inward(at);
            else if (std::hypot(at.x - before.x, at.z - before.z) < 0.05f)
                m.heading += seq_.between(1.0f, 5.28f);  // blocked: any other way
        }
        for (Walked& w : walked_) {
            const glm::vec3 at = w.t->position() + glm::vec3(0.05f * std::cos(w.heading), 0, 0.05f * std::sin(w.heading));
            w.t->setPosition(at);
            if (outside(at)) w.heading = inward(at);
        }
        physics_->physicsStep();
    }

private:
    struct Mover {
        qb::CharacterMover* mover;
        float heading;
    };
    struct Walked {
        qb::Transform* t;
        float heading;
    };
    bool outside(glm::vec3 at) const { return std::fabs(at.x) > half_ || std::fabs(at.z) > half_; }
    float inward(glm::vec3 at) { return std::atan2(-at.z, -at.x) + seq_.between(-1.0f, 1.0f); }

    qb::Engine engine_;
    qb::PhysicsSystem* physics_ = nullptr;
    Sequence seq_;
    float half_ = 0;
    int shapes_ = 0;
    std::vector<Mover> movers_;
    std::vector<Walked> walked_;
    uint64_t contacts_ = 0;
    uint64_t steps_ = 0;
};

// Microseconds per shape per step over enough steps for about `shapeSteps` shape-steps.
inline double timeSteps(Level& level, double shapeSteps) {
    const int steps = std::max(1, int(shapeSteps / level.shapes()));
    const auto t0 = benchtime::Clock::now();
    for (int i = 0; i < steps; ++i) level.step();
    return benchtime::microsSince(t0) / (double(steps) * level.shapes());
}

}  // namespace physics_bench

// One engine at a time: each level is built, settled and measured in turn, for `rounds` rounds.
inline std::vector<PhysicsFigure> measurePhysicsFigures(const std::vector<int>& sizes, int rounds = 5) {
    std::vector<PhysicsFigure> out;
    for (int n : sizes) out.push_back({n, 1e30, 0});
    for (int round = 0; round < rounds; ++round)
        for (PhysicsFigure& f : out) {
            physics_bench::Level level(f.shapes);
            for (int i = 0; i < 20; ++i) level.step();   // characters out of walls, buffers at size
            f.perShape = std::min(f.perShape, physics_bench::timeSteps(level, 5e5));
            f.contactsPerShape = level.contactsPerShapeStep();
        }
    return out;
}
