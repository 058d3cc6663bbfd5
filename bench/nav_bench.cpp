// Navigation figures on the benchmark level (bench/nav_bench_level.h): the mesh build time,
// then the crowd update cost per agent, for bare DetourCrowd and for NavCrowd doing the same
// walks: the game crowd's radius, speed and settings, the same target points taken in turn
// within 1 unit of the goal, every path planned in full when it is given, on both sides.
//
// Run a Release build: build/<dir>/bench/nav_bench [updates-per-run-scale]
// Prints one line per figure. Wall-clock timing is fine here: nothing here is game logic.

#include "nav_bench_level.h"

#include "bare_detour_crowd.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"

#include <DetourCrowd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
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

// The walks both sides make: the agents' starts, and target points taken in turn by an agent
// within 1 unit (straight line) of its goal, as the game's crowd members do.
struct Walks {
    std::vector<glm::vec3> starts, targets;
    Walks(const NavMesh& mesh, int agents) : starts(navbench::agentStarts(mesh, agents)) {
        navbench::Random pick(7);
        for (int i = 0; i < 24; ++i) targets.push_back(navbench::randomPoint(mesh, pick));
    }
};

// Bare Detour (bench/bare_detour_crowd.h): dtCrowd::update, then the arrived planned to their
// next point in full; all of it timed.
double measureBare(NavMesh& mesh, int agents, int updates) {
    NavCrowd settingsOf(mesh, agents, 1.0f);   // the game's crowd, for its settings only
    const benchnav::BareSettings settings = benchnav::BareSettings::of(settingsOf, mesh);
    const Walks walks(mesh, agents);
    std::vector<benchnav::Walker> walkers;
    for (int i = 0; i < agents; ++i)
        walkers.push_back({walks.starts[i], walks.targets[i % walks.targets.size()], navbench::kAgentRadius,
                           navbench::kAgentSpeed, true, false});
    benchnav::BareDetourCrowd crowd(mesh.detourMesh(), settings, walkers, walks.targets);
    double timed = 0.0;
    for (int u = 0; u < kWarmUpdates + updates; ++u) {
        const auto t0 = Clock::now();
        crowd.step(kDt);
        if (u >= kWarmUpdates) timed += microsSince(t0);
    }
    const double perAgent = timed / updates / agents;
    std::printf("bare DetourCrowd, %4d agents: %6.2f us per agent per update (mean of %d updates, %d moving at the end)\n",
                agents, perAgent, updates, crowd.walkingCount());
    return perAgent;
}

// NavCrowd (the game's crowd, as NavigationSystem makes it): update, then the same arrival
// test and destinations, planned by setDestination; all of it timed.
double measureOurs(NavMesh& mesh, int agents, int updates) {
    NavCrowd crowd(mesh, agents, 1.0f);
    const Walks walks(mesh, agents);
    std::vector<glm::vec3> goals(agents);
    size_t next = 0;   // as the bare side: agent i starts to target i, the arrived take 0, 1, 2 ...
    std::vector<int> ids;
    for (int i = 0; i < agents; ++i) {
        ids.push_back(crowd.addAgent(walks.starts[i], navbench::kAgentRadius, navbench::kAgentSpeed));
        goals[i] = walks.targets[i % walks.targets.size()];
        crowd.setDestination(ids.back(), goals[i]);
    }
    int sends = 0;
    double timed = 0.0, sendTime = 0.0;
    for (int u = 0; u < kWarmUpdates + updates; ++u) {
        const auto t0 = Clock::now();
        crowd.update(kDt);
        for (int i = 0; i < agents; ++i) {
            const glm::vec3 p = crowd.position(ids[i]);
            const float dx = p.x - goals[i].x, dz = p.z - goals[i].z;
            if (dx * dx + dz * dz < 1.0f) {
                goals[i] = walks.targets[next++ % walks.targets.size()];
                const auto s0 = Clock::now();
                crowd.setDestination(ids[i], goals[i]);
                sendTime += microsSince(s0);
                ++sends;
            }
        }
        if (u >= kWarmUpdates) timed += microsSince(t0);
    }
    const double perAgent = timed / updates / agents;
    std::printf("NavCrowd, %4d agents: %6.2f us per agent per update (mean of %d updates, mean speed %.2f); "
                "setDestination %.2f us per call (%d calls)\n",
                agents, perAgent, updates, meanSpeed(crowd.detourCrowd(), agents), sends ? sendTime / sends : 0.0, sends);
    return perAgent;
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
    for (const auto& [agents, updates] : {std::pair{50, fewUpdates}, std::pair{1000, manyUpdates}}) {
        const double bare = measureBare(*mesh, agents, updates);
        const double ours = measureOurs(*mesh, agents, updates);
        std::printf("  %4d agents: NavCrowd / bare %.2fx\n", agents, ours / bare);
    }
    return 0;
}
