// The floor program alone: frames per second of one lit instanced box per character and wall
// (bench/floor_scene.h) in the game camera's view of the render benchmark's scene, at 540 x 960,
// offscreen with glFinish after each frame. render_bench runs it beside the renderer and prints
// the ratio; this program is for looking at the floor by itself (profiles, other displays).
//
//   xvfb-run -a build/<dir>/bench/floor_bench [AGENTS [FRAMES]]   (default 50 agents, 300 frames)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_args.h"
#include "bench_timing.h"
#include "floor_scene.h"
#include "platform/input/Screen.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneView.h"
#include "platform/window/Display.h"
#include "platform/window/EngineSetup.h"
#include "render_bench_scene.h"

int main(int argc, char** argv) {
    if (int done = benchHelpOrVersion(argc, argv, "usage: floor_bench [AGENTS [FRAMES]]",
                                      "Frames per second of the floor program (lit instanced boxes) in the render benchmark's camera.");
        done >= 0)
        return done;
    const int agents = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int frames = argc > 2 ? std::max(10, std::atoi(argv[2])) : 300;
    std::string error;
    auto context = qb::GlContext::createHidden(error);
    if (!context) {
        std::fprintf(stderr, "floor_bench: %s\n", error.c_str());
        return 1;
    }
    const auto home = std::filesystem::temp_directory_path() / ("qb_floor_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    LevelSet set;
    set.levels = {benchscene::crowdedLevel(1, agents)};
    std::vector<double> times;
    {
        qb::Engine engine;
        qb::installEngineSystems(engine);
        qb::installServiceStandIns(engine);
        engine.random().setSeed(5);
        engine.service<qb::Screen>().setSize(540, 960);
        engine.installService(std::make_unique<qb::Renderer>(engine));   // the scene's meshes need one
        benchscene::boot(engine, set, home / "prefs.sqlite");
        benchfloor::FloorScene floor(error);
        if (!floor.ready()) {
            std::fprintf(stderr, "floor_bench: %s\n", error.c_str());
            return 1;
        }
        floor.setBoxes(benchfloor::floorBoxes(engine, set.levels.front()));
        const qb::SceneView view = qb::collectScene(engine, 540.0f / 960.0f);
        qb::OffscreenTarget target;
        target.resize(540, 960);
        for (int i = 0; i < 30 + frames; ++i) {
            const auto t0 = benchtime::Clock::now();
            floor.draw(view.projection * view.view, 540, 960);
            glFinish();
            if (i >= 30) times.push_back(benchtime::microsSince(t0) / 1000.0);
        }
    }
    std::filesystem::remove_all(home);
    double total = 0;
    for (double t : times) total += t;
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("floor_bench: %s, LP_NUM_THREADS=%s, %d agents: %.1f frames/s, p50 %.2f ms, p99 %.2f ms\n",
                context->rendererName().c_str(), threads ? threads : "unset", agents, 1000.0 * frames / total,
                benchtime::percentile(times, 0.5), benchtime::percentile(times, 0.99));
    return 0;
}
