// Navigation figures on the benchmark level (bench/nav_bench_level.h): the mesh build time,
// then the crowd update cost per agent, for bare DetourCrowd and for NavCrowd, with agents
// walking between random points and re-targeted when they get there.
//
// Run a Release build: build/<dir>/bench/nav_bench [updates-per-run-scale]
// Prints one line per figure. Wall-clock timing is fine here: nothing here is game logic.

#include "nav_bench_level.h"

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"

#include <DetourCrowd.h>
#include <DetourObstacleAvoidance.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "bench_args.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace qb;

constexpr double kDt = 1.0 / 60.0;
constexpr int kWarmUpdates = 120;  // agents spread out from their starts first

double microsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

void measureBuild() {
    const NavGeometry g = navbench::level();
    constexpr int kBuilds = 20;
    double total = 0.0;
    int polygons = 0;
    for (int i = 0; i < kBuilds; ++i) {
        std::string error;
        const auto t0 = Clock::now();
        auto mesh = NavMesh::build(g, {}, &error);
        total += microsSince(t0);
        if (!mesh) {
            std::printf("navmesh build failed: %s\n", error.c_str());
            std::exit(1);
        }
        polygons = mesh->polygonCount();
    }
    std::printf("navmesh build, 40 x 40 level, %d walls, cell 0.2: %.2f ms (mean of %d), %d polygons\n",
                navbench::kWallCount, total / kBuilds / 1000.0, kBuilds, polygons);
}

// How fast the crowd is moving on average: low when it has jammed.
float meanSpeed(dtCrowd& crowd, int agents) {
    float sum = 0.0f;
    for (int i = 0; i < agents; ++i) {
        const float* v = crowd.getAgent(i)->vel;
        sum += std::sqrt(v[0] * v[0] + v[2] * v[2]);
    }
    return sum / static_cast<float>(agents);
}

// Bare Detour: agents added and sent with requestMoveTarget, only dtCrowd::update timed.
// detourDefaults: Detour's own avoidance sampling (7 directions x 2 rings, 5 refinements)
// instead of NavCrowd's medium setting.
void measureBare(NavMesh& mesh, int agents, int updates, bool detourDefaults = false) {
    NavCrowd owner(mesh, agents, 0.6f);  // the same crowd set-up as NavCrowd's
    dtCrowd& crowd = owner.detourCrowd();
    if (detourDefaults) {
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
        p.adaptiveDivs = 7;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 5;
        crowd.setObstacleAvoidanceParams(0, &p);
    }
    const dtCrowdAgentParams params = owner.agentParams(navbench::kAgentRadius, navbench::kAgentSpeed);
    navbench::Random pick(7);
    auto send = [&](int idx) {
        dtPolyRef ref = 0;
        glm::vec3 onMesh;
        const glm::vec3 target = navbench::randomPoint(mesh, pick);
        if (mesh.findNearest(target, ref, onMesh)) crowd.requestMoveTarget(idx, ref, &onMesh.x);
    };
    for (const glm::vec3& p : navbench::agentStarts(mesh, agents)) send(crowd.addAgent(&p.x, &params));

    int arrivals = 0;
    double timed = 0.0;
    for (int u = 0; u < kWarmUpdates + updates; ++u) {
        const auto t0 = Clock::now();
        crowd.update(static_cast<float>(kDt), nullptr);
        if (u >= kWarmUpdates) timed += microsSince(t0);
        for (int i = 0; i < agents; ++i) {
            const dtCrowdAgent* ag = crowd.getAgent(i);
            const float* end = ag->corridor.getTarget();
            const float dx = ag->npos[0] - end[0], dz = ag->npos[2] - end[2];
            const bool there = ag->targetState == DT_CROWDAGENT_TARGET_VALID && dx * dx + dz * dz < 0.25f;
            if (there || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                ++arrivals;
                send(i);
            }
        }
    }
    std::printf("bare DetourCrowd update%s, %4d agents: %6.2f us per agent per update"
                " (mean of %d updates, %d arrivals, mean speed %.2f)\n",
                detourDefaults ? " at Detour's default avoidance" : "", agents,
                timed / updates / agents, updates, arrivals, meanSpeed(crowd, agents));
}

// NavCrowd: update plus one remainingDistance read per agent, as a game's frame does.
void measureWrapper(NavMesh& mesh, int agents, int updates) {
    NavCrowd crowd(mesh, agents, 0.6f);
    navbench::Random pick(7);
    int sends = 0;
    double sendTime = 0.0;
    auto send = [&](int id) {
        const glm::vec3 target = navbench::randomPoint(mesh, pick);
        const auto t0 = Clock::now();
        crowd.setDestination(id, target);
        sendTime += microsSince(t0);
        ++sends;
    };
    for (const glm::vec3& p : navbench::agentStarts(mesh, agents))
        send(crowd.addAgent(p, navbench::kAgentRadius, navbench::kAgentSpeed));

    int arrivals = 0;
    double timed = 0.0;
    for (int u = 0; u < kWarmUpdates + updates; ++u) {
        const auto t0 = Clock::now();
        crowd.update(kDt);
        float sum = 0.0f;
        for (int id = 0; id < agents; ++id) sum += crowd.remainingDistance(id);
        if (u >= kWarmUpdates) timed += microsSince(t0);
        if (sum < 0.0f) std::printf("impossible\n");  // keeps the reads from being dropped
        for (int id = 0; id < agents; ++id) {
            if (crowd.remainingDistance(id) == 0.0f || !crowd.hasPath(id)) {
                ++arrivals;
                send(id);
            }
        }
    }
    std::printf("NavCrowd update + remainingDistance, %4d agents: %6.2f us per agent per update"
                " (mean of %d updates, %d arrivals, mean speed %.2f)\n",
                agents, timed / updates / agents, updates, arrivals,
                meanSpeed(crowd.detourCrowd(), agents));
    std::printf("NavCrowd setDestination, %4d agents: %6.2f us per call (%d calls)\n", agents,
                sendTime / sends, sends);
}

}  // namespace

int main(int argc, char** argv) {
    if (int done = benchHelpOrVersion(argc, argv, "usage: nav_bench [SCALE]",
                                      "The navmesh build and the crowd update of 50 and 1000 walkers; SCALE multiplies the number\nof updates timed (default 1).");
        done >= 0)
        return done;
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int fewUpdates = static_cast<int>(3000 * scale);
    const int manyUpdates = static_cast<int>(600 * scale);
    measureBuild();
    std::string error;
    auto mesh = NavMesh::build(navbench::level(), {}, &error);
    if (!mesh) {
        std::printf("navmesh build failed: %s\n", error.c_str());
        return 1;
    }
    measureBare(*mesh, 50, fewUpdates);
    measureBare(*mesh, 1000, manyUpdates);
    measureBare(*mesh, 50, fewUpdates, true);
    measureBare(*mesh, 1000, manyUpdates, true);
    measureWrapper(*mesh, 50, fewUpdates);
    measureWrapper(*mesh, 1000, manyUpdates);
    return 0;
}
