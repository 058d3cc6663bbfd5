// The engine's two cost figures, measured in one run and printed as ratios:
//  1. the physics step cost per shape at 50 and at 10,000 shapes (goal: within 2x);
//  2. a full engine frame with N navigation agents walking between random points of a 40 x 40
//     level with 30 walls, against the bare DetourCrowd update of the same agents on the same
//     mesh with the engine crowd's settings (agent parameters and avoidance sampling; goal: at
//     most 1.25x); plus the mesh's build time. The game's own frame: bench/match_bench.cpp.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "nav_bench_level.h"
#include "physics_bench_figure.h"
#include "platform/components/NavAgent.h"
#include "platform/components/NavigationSystem.h"
#include "platform/core/Engine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

double microsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Walks to random points of the mesh, picking the next on arrival (or when stuck short of one).
class Walker : public qb::Component {
public:
    qb::navbench::Random* pick = nullptr;
    qb::NavMesh* mesh = nullptr;
    void onStart() override {
        nav_ = gameObject().get<qb::NavAgent>();
        retarget();
    }
    void onFrame() override {
        if (nav_->remainingDistance() < 0.5f) retarget();
    }

private:
    void retarget() { nav_->setDestination(qb::navbench::randomPoint(*mesh, *pick)); }
    qb::NavAgent* nav_ = nullptr;
};

double engineFrameMicros(int n, int frames) {
    qb::Engine engine;
    auto& nav = engine.installService(std::make_unique<qb::NavigationSystem>(engine));
    nav.build(qb::navbench::level(), nullptr, n + 16);
    qb::navbench::Random pick(7);
    const auto starts = qb::navbench::agentStarts(*nav.mesh(), n);
    for (int i = 0; i < n; ++i) {
        auto& o = engine.createObject("Agent");
        o.transform().setPosition(starts[i]);
        auto& a = o.add<qb::NavAgent>();
        a.radius = qb::navbench::kAgentRadius;
        a.setSpeed(qb::navbench::kAgentSpeed);
        auto& w = o.add<Walker>();
        w.pick = &pick;
        w.mesh = nav.mesh();
    }
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);  // settle
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    return microsSince(t0) / frames;
}

double bareCrowdMicros(int n, int frames) {
    auto mesh = qb::NavMesh::build(qb::navbench::level());
    const auto starts = qb::navbench::agentStarts(*mesh, n);
    qb::navbench::Random pick(7);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(n + 16, 1.0f, &mesh->detourMesh());
    // The very parameters and avoidance sampling the engine's crowd uses, so both sides steer alike.
    qb::NavCrowd settings(*mesh, 1, 1.0f);
    const dtCrowdAgentParams params = settings.agentParams(qb::navbench::kAgentRadius, qb::navbench::kAgentSpeed);
    crowd->setObstacleAvoidanceParams(0, settings.detourCrowd().getObstacleAvoidanceParams(0));
    const dtQueryFilter* filter = crowd->getFilter(0);
    const float ext[3] = {2, 4, 2};
    std::vector<glm::vec3> targets(n);
    auto send = [&](int i) {
        targets[i] = qb::navbench::randomPoint(*mesh, pick);
        dtPolyRef ref = 0;
        float nearest[3];
        mesh->query().findNearestPoly(&targets[i].x, ext, filter, &ref, nearest);
        crowd->requestMoveTarget(i, ref, nearest);
    };
    for (int i = 0; i < n; ++i) {
        crowd->addAgent(&starts[i].x, &params);
        send(i);
    }
    auto step = [&] {
        crowd->update(static_cast<float>(kFrame), nullptr);
        for (int i = 0; i < n; ++i) {
            const float* p = crowd->getAgent(i)->npos;
            const float dx = p[0] - targets[i].x, dz = p[2] - targets[i].z;
            if (dx * dx + dz * dz < 0.25f) send(i);
        }
    };
    for (int i = 0; i < 60; ++i) step();
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) step();
    const double us = microsSince(t0) / frames;
    dtFreeCrowd(crowd);
    return us;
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

    std::printf("Engine frame with N walking agents against the bare DetourCrowd update\n");
    for (const auto& [n, goal, frames] : {std::tuple{50, 1.25, 1200}, std::tuple{1000, 1.25, 240}}) {
        const double bare = bareCrowdMicros(n, frames);
        const double full = engineFrameMicros(n, frames);
        std::printf("  N = %4d: engine %8.1f us/frame (%.2f us/agent), bare %8.1f us (%.2f us/agent), ratio %.2fx "
                    "(goal: at most %.2fx)\n",
                    n, full, full / n, bare, bare / n, full / bare, goal);
    }
    return 0;
}
