// Rendering figures: frames per second of the gameplay screen of a real level drawn by the real
// renderer at 540 x 960 (bench/render_bench_scene.h: the first shipped level, a Hide match under
// way, its crowd filled up to 50, then 500, members, the sun's shadows and the HUD), against the
// floor program (bench/floor_scene.h: one lit instanced box per character and wall, in the same
// camera) in the same process, on the same display and rasteriser threads. Blocks of the two
// alternate, so the machine's drift falls on both alike; the figure is the median over the
// blocks of render fps / floor fps. Goals, with two rasteriser threads: at least 0.7 with 50
// agents and 0.5 with 500; with every thread, 0.5 and 0.3; peak memory under 150 MB.
//
// Run a Release build on a display (Mesa's llvmpipe without a GPU):
//   xvfb-run -a -s '-screen 0 540x960x24' build/<dir>/bench/render_bench [--window] [FRAMES [SHOT_FOLDER]]
//   LP_NUM_THREADS=2 ... for two rasteriser threads; unset, llvmpipe takes one per core.
// Offscreen (the default), a frame is the engine's frame, the draw into an offscreen target and
// glFinish; with --window, the game's own loop: a window's events, the engine's frame (which
// draws into the window) and the swap, without vsync. QB_BENCH_AGENTS=50 (or 500) measures one
// row only, QB_BENCH_RUNS=N sets the blocks of each (default 5), QB_BENCH_SHADOW_SIZE=T the
// shadow map's size. With a shots folder, one PNG of each row's scene is saved there.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_args.h"
#include "bench_timing.h"
#include "match/GameController.h"
#include "floor_scene.h"
#include "platform/input/Screen.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneView.h"
#include "platform/ui/UILayout.h"
#include "platform/window/Display.h"
#include "platform/window/EngineSetup.h"
#include "platform/window/GameWindow.h"
#include "render_bench_scene.h"

namespace {

using benchtime::Clock;
constexpr int kWidth = 540, kHeight = 960;

struct Options {
    int frames = 60;   // per block: every block of a row inside one match (a crowd of 500 catches within 15 s)
    int runs = 5;       // blocks of each side
    bool window = false;
    std::string shots;
    std::filesystem::path home;
};

// Processor time of the whole program (every thread), milliseconds.
double processorMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double msSince(Clock::time_point t0) { return benchtime::microsSince(t0) / 1000.0; }

struct Row {
    std::vector<double> fps, floorFps, ratio;   // one of each per block
    std::vector<double> frameMs, floorFrameMs;  // every measured frame
    double engineMs = 0, submitMs = 0, finishMs = 0, cpuMs = 0;   // per frame, offscreen only
    double collectMs = 0, layoutMs = 0;
    int characters = 0;
    bool stillRunning = false;   // the match was on all the while (else the later blocks drew another screen)
    qb::Renderer::Stats stats;
};

Row measure(int agents, const Options& opt) {
    LevelSet set;
    set.levels = {benchscene::crowdedLevel(1, agents)};
    std::string error;
    std::unique_ptr<qb::GameWindow> window;
    qb::WindowOptions wo;
    wo.vsync = false;   // the bench wants every frame the machine can draw
    wo.width = kWidth;
    wo.height = kHeight;
    if (opt.window && !(window = qb::GameWindow::open(wo, error))) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        std::exit(1);
    }
    qb::Engine engine;
    if (window) window->attach(engine);
    qb::installEngineSystems(engine);
    qb::installServiceStandIns(engine);
    engine.random().setSeed(5);
    engine.service<qb::Screen>().setSize(kWidth, kHeight);
    qb::Renderer& renderer = window ? engine.service<qb::Renderer>() : engine.installService(std::make_unique<qb::Renderer>(engine));
    if (!renderer.ready()) {
        std::fprintf(stderr, "render_bench: %s\n", renderer.problem().c_str());
        std::exit(1);
    }
    if (const char* s = std::getenv("QB_BENCH_SHADOW_SIZE")) renderer.setShadowMapSize(std::atoi(s));
    benchscene::boot(engine, set, opt.home / ("prefs" + std::to_string(agents) + ".sqlite"));
    benchfloor::FloorScene floor(error);
    if (!floor.ready()) {
        std::fprintf(stderr, "render_bench: the floor program did not build: %s\n", error.c_str());
        std::exit(1);
    }
    qb::OffscreenTarget target;
    target.resize(kWidth, kHeight);
    const qb::SceneView camera = qb::collectScene(engine, float(kWidth) / kHeight);

    Row row;
    auto gameFrame = [&] {
        if (window) {
            window->pumpEvents();
            engine.frame(1.0 / 60);   // its render phase draws into the window
            window->present();
            return;
        }
        const auto t0 = Clock::now();
        engine.frame(1.0 / 60);
        const auto t1 = Clock::now();
        target.bind();
        renderer.drawFrame(kWidth, kHeight, true);   // as the window draws it
        const auto t2 = Clock::now();
        glFinish();
        row.engineMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        row.submitMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        row.finishMs += msSince(t2);
    };
    auto floorFrame = [&] {
        if (window) {
            window->pumpEvents();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            floor.draw(camera.projection * camera.view, kWidth, kHeight);
            window->present();
            return;
        }
        target.bind();
        floor.draw(camera.projection * camera.view, kWidth, kHeight);
        glFinish();
    };
    // Frames per second of one block, every frame's time kept.
    auto block = [&](auto&& frame, std::vector<double>& times) {
        const auto t0 = Clock::now();
        for (int i = 0; i < opt.frames; ++i) {
            const auto a = Clock::now();
            frame();
            times.push_back(msSince(a));
        }
        return opt.frames / (msSince(t0) / 1000.0);
    };
    floor.setBoxes(benchfloor::floorBoxes(engine, set.levels.front()));
    for (int i = 0; i < 30; ++i) gameFrame();   // warm: shaders, textures, text
    for (int i = 0; i < 30; ++i) floorFrame();
    row.engineMs = row.submitMs = row.finishMs = 0;
    double cpu = 0;
    for (int r = 0; r < opt.runs; ++r) {
        floor.setBoxes(benchfloor::floorBoxes(engine, set.levels.front()));   // where they stand now
        row.floorFps.push_back(block(floorFrame, row.floorFrameMs));
        const double cpu0 = processorMs();
        row.fps.push_back(block(gameFrame, row.frameMs));
        cpu += processorMs() - cpu0;
        row.ratio.push_back(row.fps.back() / row.floorFps.back());
    }
    const double frames = static_cast<double>(opt.frames) * opt.runs;
    row.cpuMs = cpu / frames;
    row.engineMs /= frames;
    row.submitMs /= frames;
    row.finishMs /= frames;
    row.characters = static_cast<int>(engine.findComponents<qb::NavAgent>().size());
    row.stillRunning = GameController::Instance && GameController::Instance->GameMode == Mode::Play;
    // One more frame, timed pass by pass, drawn as a capture is so that the shadow map is
    // redrawn in it (a presented frame redraws it every other frame).
    renderer.setProfiling(true);
    target.bind();
    renderer.drawFrame(kWidth, kHeight, false);
    row.stats = renderer.lastStats();
    renderer.setProfiling(false);
    {
        const auto c0 = Clock::now();
        for (int i = 0; i < 20; ++i) (void)qb::collectScene(engine, float(kWidth) / kHeight);
        row.collectMs = msSince(c0) / 20;
        const auto l0 = Clock::now();
        for (int i = 0; i < 20; ++i) (void)qb::layoutUI(engine, kWidth, kHeight);
        row.layoutMs = msSince(l0) / 20;
    }
    if (!opt.shots.empty()) {
        const std::string file = opt.shots + "/render_bench_" + std::to_string(agents) + ".png";
        const std::string why = qb::writePng(file, renderer.capture(kWidth, kHeight));
        std::printf("  saved %s%s\n", file.c_str(), why.empty() ? "" : (" FAILED: " + why).c_str());
    }
    return row;
}

double lowest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double highest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

}  // namespace

int main(int argc, char** argv) {
    if (int done = benchHelpOrVersion(argc, argv, "usage: render_bench [--window] [FRAMES [SHOT_FOLDER]]",
                                      "Frames per second of the real renderer against the floor program (lit instanced boxes in the\n"
                                      "same camera) on a display (Mesa llvmpipe under Xvfb), 50 and 500 agents, in alternating blocks of\n"
                                      "FRAMES frames (default 60); --window presents to a window as the game does; screenshots into\n"
                                      "SHOT_FOLDER when given. LP_NUM_THREADS is passed to the rasteriser as given.");
        done >= 0)
        return done;
    Options opt;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0)
            opt.window = true;
        else
            rest.push_back(argv[i]);
    }
    if (!rest.empty()) opt.frames = std::max(10, std::atoi(rest[0].c_str()));
    if (rest.size() > 1) opt.shots = rest[1];
    if (const char* n = std::getenv("QB_BENCH_RUNS")) opt.runs = std::max(1, std::atoi(n));
    opt.home = std::filesystem::temp_directory_path() / ("qb_render_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(opt.home);

    std::string error;
    std::unique_ptr<qb::GlContext> context;   // offscreen: one hidden context for every row
    if (!opt.window && !(context = qb::GlContext::createHidden(error))) {
        std::fprintf(stderr, "render_bench: %s\n  run it on a display, e.g. xvfb-run -a %s\n", error.c_str(), argv[0]);
        return 1;
    }
    if (opt.window) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);   // the game's mixer comes with the window; the bench wants no sound
        if (std::string why = qb::displayProblem(); !why.empty()) {
            std::fprintf(stderr, "render_bench: %s\n", why.c_str());
            return 1;
        }
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    const bool two = threads && std::atoi(threads) == 2;
    std::printf("render_bench: %s, %s, rasteriser threads: %s, %d x %d, %d blocks of %d frames per side\n",
                context ? context->rendererName().c_str() : "the window's GL", opt.window ? "presented to a window" : "offscreen",
                threads ? (std::string("LP_NUM_THREADS=") + threads).c_str()
                        : ("LP_NUM_THREADS unset (llvmpipe's default, " + std::to_string(std::thread::hardware_concurrency()) + " cores here)").c_str(),
                kWidth, kHeight, opt.runs, opt.frames);
    const struct {
        int agents;
        double goal;   // render fps / floor fps
    } rows[] = {{50, two ? 0.7 : 0.5}, {500, two ? 0.5 : 0.3}};
    const char* only = std::getenv("QB_BENCH_AGENTS");
    for (const auto& r : rows) {
        if (only && std::atoi(only) != r.agents) continue;
        const Row f = measure(r.agents, opt);
        const double ratio = benchtime::median(f.ratio);
        std::printf("  %3d agents (%d characters): %6.1f frames/s (median of %d blocks, %.1f to %.1f), floor %.1f (%.1f to %.1f)\n",
                    r.agents, f.characters, benchtime::median(f.fps), opt.runs, lowest(f.fps), highest(f.fps),
                    benchtime::median(f.floorFps), lowest(f.floorFps), highest(f.floorFps));
        std::printf("              ratio to the floor %.2f (%.2f to %.2f; goal >= %.1f%s: %s)%s\n", ratio, lowest(f.ratio),
                    highest(f.ratio), r.goal, two ? " on two threads" : " on every thread", ratio >= r.goal ? "met" : "NOT met",
                    f.stillRunning ? "" : "; the match ENDED during the blocks: figures not comparable (fewer frames)");
        std::printf("              frame times: p50 %.1f ms, p90 %.1f, p99 %.1f, worst %.1f (floor p50 %.1f, p99 %.1f)\n",
                    benchtime::percentile(f.frameMs, 0.5), benchtime::percentile(f.frameMs, 0.9),
                    benchtime::percentile(f.frameMs, 0.99), highest(f.frameMs), benchtime::percentile(f.floorFrameMs, 0.5),
                    benchtime::percentile(f.floorFrameMs, 0.99));
        std::printf("              %d meshes drawn, %d shadow casters, %lld triangles, %d draw calls, %d UI elements\n",
                    f.stats.drawn, f.stats.shadowCasters, f.stats.triangles, f.stats.drawCalls, f.stats.uiElements);
        if (!opt.window)
            std::printf("              per frame: %.2f ms game frame, %.2f ms drawing (CPU; %.2f of it gathering the scene, %.2f "
                        "placing the UI), %.2f ms waiting for the GPU; %.1f ms of processor time in all threads\n",
                        f.engineMs, f.submitMs, f.collectMs, f.layoutMs, f.finishMs, f.cpuMs);
        std::printf("              one frame pass by pass: shadows %.1f ms, opaque meshes %.1f ms, particles and "
                    "transparent %.1f ms, UI %.1f ms\n",
                    f.stats.shadowMs, f.stats.opaqueMs, f.stats.effectsMs, f.stats.uiMs);
        std::fflush(stdout);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = usage.ru_maxrss / 1024.0;
    std::printf("  peak memory: %.1f MB (goal < 150: %s)\n", peakMb, peakMb < 150.0 ? "met" : "NOT met");
    std::filesystem::remove_all(opt.home);
    return 0;
}
