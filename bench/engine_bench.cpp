// The engine's two cost figures, measured in one run and printed as ratios:
//  1. the physics step cost per shape at 50 and at 10,000 shapes (goal: within 2x);
//  2. a full engine frame with N navigation agents walking a 40 x 40 level with 30 walls, against
//     a bare dtCrowd doing the same walks (bench/bare_detour_crowd.h): the engine's own mesh and
//     crowd settings, the same agents (place, radius 0.4 and speed 2.5 of the game's crowd), the
//     same target points taken in turn within 1 unit of the goal, paths planned in full when a
//     destination is given on both sides; built once when the engine's agents have spread out,
//     then blocks of the two alternate (goal: at most 1.25x); plus the mesh's build time. The
//     game's own frame: bench/match_bench.cpp.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bare_detour_crowd.h"
#include "bench_timing.h"
#include "nav_bench_level.h"
#include "physics_bench_figure.h"
#include "platform/components/NavAgent.h"
#include "platform/components/NavigationSystem.h"
#include "platform/core/Engine.h"

namespace {

using benchtime::Clock;
using benchtime::microsSince;
constexpr double kFrame = 1.0 / 60.0;

// Walks the target points in turn, as a member of the game's crowd does: the next one once
// within 1 unit (straight line) of the last.
class Walker : public qb::Component {
public:
    const std::vector<glm::vec3>* targets = nullptr;
    size_t* next = nullptr;
    void onStart() override {
        nav_ = gameObject().get<qb::NavAgent>();
        retarget();
    }
    void onFrame() override {
        const glm::vec3 p = gameObject().transform().position();
        const float dx = p.x - goal_.x, dz = p.z - goal_.z;
        if (dx * dx + dz * dz < 1.0f) retarget();
    }

private:
    void retarget() {
        goal_ = (*targets)[(*next)++ % targets->size()];
        nav_->setDestination(goal_);
    }
    qb::NavAgent* nav_ = nullptr;
    glm::vec3 goal_{0.0f};
};

struct Pair {
    double engine = 0, bare = 0;   // us per frame, medians of the blocks
};

Pair engineAgainstBare(int n, int blocks, int frames) {
    qb::Engine engine;
    auto& nav = engine.installService(std::make_unique<qb::NavigationSystem>(engine));
    nav.build(qb::navbench::level(), nullptr, n + 16);
    qb::navbench::Random pick(7);
    std::vector<glm::vec3> targets;
    for (int i = 0; i < 24; ++i) targets.push_back(qb::navbench::randomPoint(*nav.mesh(), pick));
    size_t next = 0;
    const auto starts = qb::navbench::agentStarts(*nav.mesh(), n);
    for (int i = 0; i < n; ++i) {
        auto& o = engine.createObject("Agent");
        o.transform().setPosition(starts[i]);
        auto& a = o.add<qb::NavAgent>();
        a.radius = qb::navbench::kAgentRadius;
        a.setSpeed(qb::navbench::kAgentSpeed);
        auto& w = o.add<Walker>();
        w.targets = &targets;
        w.next = &next;
    }
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);   // spread out
    std::vector<benchnav::Walker> walkers;
    for (qb::NavAgent* a : engine.findComponents<qb::NavAgent>())
        walkers.push_back({a->gameObject().transform().position(), a->destination(), a->radius, a->speed(),
                           a->hasDestination() && a->remainingDistance() > 0.0f, false});
    const benchnav::BareSettings settings = benchnav::BareSettings::of(*nav.crowd(), *nav.mesh());
    benchnav::BareDetourCrowd bare(nav.mesh()->detourMesh(), settings, walkers, targets);
    std::vector<double> engineBlocks, bareBlocks;
    for (int b = 0; b < blocks; ++b) {
        auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i) bare.step(kFrame);
        bareBlocks.push_back(microsSince(t0) / frames);
        t0 = Clock::now();
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
        engineBlocks.push_back(microsSince(t0) / frames);
    }
    return {benchtime::median(engineBlocks), benchtime::median(bareBlocks)};
}

}  // namespace

int main() {
    std::printf("Quorbel engine benchmark\n\n");

    const std::vector<PhysicsFigure> physics = measurePhysicsFigures({50, 10000});
    std::printf("Physics step cost per shape\n");
    std::printf("  50 shapes:     %.3f us per shape\n", physics[0].perShape);
    std::printf("  10,000 shapes: %.3f us per shape\n", physics[1].perShape);
    std::printf("  ratio:         %.2fx (goal: at most 2x)\n\n", physics[1].perShape / physics[0].perShape);

    const auto t0 = Clock::now();
    auto mesh = qb::NavMesh::build(qb::navbench::level());
    std::printf("Navigation mesh of the 40 x 40 level with 30 walls: built in %.1f ms\n\n", microsSince(t0) / 1000.0);

    std::printf("Engine frame with N walking agents against a bare dtCrowd doing the same walks (medians of alternating blocks)\n");
    for (const auto& [n, blocks, frames] : {std::tuple{50, 15, 80}, std::tuple{1000, 9, 30}}) {
        const Pair p = engineAgainstBare(n, blocks, frames);
        std::printf("  N = %4d: engine %8.1f us/frame (%.2f us/agent), bare %8.1f us (%.2f us/agent), ratio %.2fx "
                    "(goal: at most 1.25x)\n",
                    n, p.engine, p.engine / n, p.bare, p.bare / n, p.engine / p.bare);
    }
    return 0;
}
