// The cost of loading each shipped level: its walkable mesh alone, and the whole level scene as
// the game loads it beside the gameplay scene (mesh, ground, walls, crowd, level objects, their
// creation, enable and start calls, up to the end of the frame it comes in). Goal: the largest
// shipped level under 50 ms of work beyond its mesh.
//
// Each level is loaded in a fresh game (the scripted driver, the stored level number set, boot)
// several times; the mesh is built alone as many times from the same geometry; medians.
// Usage: level_load_bench [loads per level]   (default 7)
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Driver.h"
#include "app/sim/GameHooks.h"
#include "app/sim/HomeFolder.h"
#include "app/sim/Script.h"
#include "bench_timing.h"
#include "bench_args.h"
#include "content/LevelGeometry.h"
#include "content/GameScenes.h"
#include "platform/nav/NavMesh.h"
#include "platform/services/WallClock.h"
#include "platform/window/EngineSetup.h"

namespace {

using benchtime::Clock;
using benchtime::microsSince;

// Milliseconds from the start of building level `n`'s scene to the end of the frame it is built in.
std::optional<double> loadOnce(const LevelSet& set, int n) {
    std::string error;
    auto home = qb::sim::HomeFolder::open("", error);
    if (!home) {
        std::fprintf(stderr, "level_load_bench: %s\n", error.c_str());
        return std::nullopt;
    }
    qb::sim::DriverContext context;
    context.home = home->path();
    context.prefsFile = home->path() / "prefs.sqlite";
    qb::sim::DriverHooks hooks;
    qb::sim::registerGameDriverHooks(hooks);
    std::optional<Clock::time_point> began;
    hooks.setup = [&](qb::Engine& e, const qb::sim::DriverContext&) {
        qb::installServiceStandIns(e);   // the game's services, without the driver game's files
        registerGameScenes(e, set);
        const LevelData* level = &set.levels[static_cast<size_t>(n - 1)];
        e.scenes().registerScene(levelSceneName(n), [level, &began](qb::Engine& engine) {
            began = Clock::now();
            buildLevelScene(engine, *level);
        });
    };
    const qb::WallClock clock;
    std::ostringstream out;
    qb::sim::Driver driver(context, clock, hooks, out);
    const qb::sim::ScriptParse script = qb::sim::parseScript("set-int LevelNumber " + std::to_string(n) + "\nboot\n");
    for (const qb::sim::Command& c : script.commands)
        if (auto e = driver.run(c)) {
            std::fprintf(stderr, "level_load_bench: %s\n", e->message.c_str());
            return std::nullopt;
        }
    for (int frame = 0; frame < 600; ++frame) {
        driver.runFrames(1);
        if (began) return microsSince(*began) / 1000.0;
    }
    std::fprintf(stderr, "level_load_bench: Level%d was never loaded\n", n);
    return std::nullopt;
}

double meshMillis(const LevelData& level) {
    const auto t0 = Clock::now();
    auto mesh = qb::NavMesh::build(navGeometry(level));
    return mesh ? microsSince(t0) / 1000.0 : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (int done = benchHelpOrVersion(argc, argv, "usage: level_load_bench [LOADS]",
                                      "Each shipped level loaded LOADS times (default 7): the whole load and its navmesh alone, medians.");
        done >= 0)
        return done;
    const int loads = argc > 1 ? std::atoi(argv[1]) : 7;
    if (loads < 1) {
        std::fprintf(stderr, "level_load_bench: give a number of loads of at least 1\n");
        return 2;
    }
    const LevelSet set = loadLevelSet(std::string(QB_DATA_DIR) + "/levels");
    if (!set.error.empty() || set.levels.empty()) {
        std::fprintf(stderr, "level_load_bench: %s\n", set.error.c_str());
        return 1;
    }
    std::printf("Level load (medians of %d; beyond the mesh = the whole load less the mesh built alone;\n"
                "goal for the largest level: under 50 ms beyond its mesh)\n", loads);
    size_t largest = 0;
    for (size_t i = 1; i < set.levels.size(); ++i)
        if (set.levels[i].groundSize.x * set.levels[i].groundSize.y >
            set.levels[largest].groundSize.x * set.levels[largest].groundSize.y)
            largest = i;
    for (size_t i = 0; i < set.levels.size(); ++i) {
        const LevelData& level = set.levels[i];
        std::vector<double> whole, mesh;
        for (int k = 0; k < loads; ++k) {
            const auto ms = loadOnce(set, static_cast<int>(i) + 1);
            if (!ms) return 1;
            whole.push_back(*ms);
            mesh.push_back(meshMillis(level));
        }
        const double w = benchtime::median(whole), m = benchtime::median(mesh);
        std::printf("  Level%zu (%g x %g, %zu agents, %zu walls)%s: load %.2f ms, mesh %.2f ms, beyond the mesh %.2f ms\n",
                    i + 1, level.groundSize.x, level.groundSize.y, level.agents.size(), level.walls.size(),
                    i == largest ? " [largest]" : "", w, m, w - m);
    }
    return 0;
}
