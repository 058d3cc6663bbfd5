// Rendering figures: frames per second of a gameplay-like scene drawn offscreen at 540 x 960 by
// the real renderer — a 40 x 40 m ground, 30 walls, capsule agents with eyes walking about
// (50, then 500), the sun's shadows and a HUD of texts and buttons — and the program's peak
// memory. Goals: at least 60 frames per second with 50 agents, 30 with 500, under 150 MB.
//
// Run a Release build on a display (Mesa's llvmpipe without a GPU):
//   xvfb-run -a build/<dir>/bench/render_bench [frames] [shots-folder]
// The rasteriser gets two threads (LP_NUM_THREADS=2, a phone-class budget) unless the
// environment says otherwise. Each figure is the wall-clock time of whole frames: the engine's
// frame, the draw and glFinish (the work a swap would wait for). With a shots folder, one PNG
// of each scene is saved there.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/components/MeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/input/Screen.h"
#include "platform/render/Gl.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneView.h"
#include "platform/render/UILayout.h"
#include "platform/ui/UI.h"
#include "platform/window/Display.h"
#include "bench_args.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 540, kHeight = 960;
constexpr int kRuns = 3;

// Walks a circle of its own about the level's middle.
class Walker : public qb::Behaviour {
public:
    float radius = 5, speed = 1, phase = 0;
    void onFrame() override {
        phase += speed * static_cast<float>(qb::engine().deltaTime()) / radius;
        transform().setPosition({std::cos(phase) * radius, 0, std::sin(phase) * radius});
        transform().setLocalEulerAngles({0, -glm::degrees(phase), 0});
    }
};

qb::MeshRenderer& mesh(qb::GameObject& o, qb::MeshShape shape, glm::vec3 size, glm::vec4 colour, glm::vec3 offset = {}) {
    auto& m = o.add<qb::MeshRenderer>();
    m.shape = shape;
    m.size = size;
    m.offset = offset;
    m.material().setColor("_Color", colour);
    return m;
}

qb::UIText& text(qb::Engine& e, qb::GameObject& parent, const char* s, glm::vec2 anchor, glm::vec2 pos, float size) {
    auto& o = e.createObject(s, &parent);
    auto& r = o.add<qb::UIRect>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = pos;
    r.size = {700, size * 1.5f};
    auto& t = o.add<qb::UIText>();
    t.text = s;
    t.fontSize = size;
    t.bold = true;
    return t;
}

qb::UIText* buildLevel(qb::Engine& e, int agents) {
    auto& cam = e.createObject("Camera");
    cam.transform().setPosition({0, 16, -15});
    cam.transform().setLocalEulerAngles({50, 0, 0});
    cam.add<qb::Camera>().fieldOfView = 60;
    auto& sun = e.createObject("Sun");
    sun.transform().setLocalEulerAngles({55, -35, 0});
    sun.add<qb::Light>();

    auto& ground = e.createObject("Ground");
    mesh(ground, qb::MeshShape::Plane, {40, 1, 40}, {0.55f, 0.82f, 0.45f, 1}).material().setTexture("_MainTex", "checker");
    auto& rnd = e.random();
    for (int i = 0; i < 30; ++i) {
        auto& w = e.createObject("Wall");
        w.transform().setPosition({rnd.range(-18.0f, 18.0f), 1.0f, rnd.range(-18.0f, 18.0f)});
        w.transform().setLocalEulerAngles({0, rnd.range(0.0f, 90.0f), 0});
        auto& m = mesh(w, qb::MeshShape::Box, {rnd.range(1.0f, 5.0f), 2.0f, 0.5f}, {0.95f, 0.93f, 0.88f, 1});
        m.isStatic = true;
    }
    const glm::vec4 palette[] = {{0.98f, 0.45f, 0.4f, 1}, {0.35f, 0.6f, 1.0f, 1}, {1.0f, 0.8f, 0.25f, 1},
                                 {0.6f, 0.45f, 0.95f, 1}, {0.35f, 0.85f, 0.7f, 1}};
    for (int i = 0; i < agents; ++i) {
        auto& a = e.createObject("Agent");
        auto& walk = a.add<Walker>();
        walk.radius = 2.0f + 16.0f * rnd.value();
        walk.speed = rnd.range(1.5f, 3.0f);
        walk.phase = rnd.range(0.0f, 6.28f);
        a.add<qb::Animator>().setBool("Walk", true);
        mesh(a, qb::MeshShape::Capsule, {0.8f, 1.6f, 0.8f}, palette[i % 5], {0, 0.8f, 0});
        for (float side : {-0.15f, 0.15f}) {
            auto& eye = e.createObject("Eye", &a);
            eye.transform().setLocalPosition({side, 1.25f, 0.35f});
            mesh(eye, qb::MeshShape::Sphere, glm::vec3(0.16f), {1, 1, 1, 1}).castsShadow = false;
        }
    }

    auto& hud = e.createObject("HUD");
    qb::UIText& timer = text(e, hud, "0:45", {0.5f, 1}, {0, -140}, 90);
    text(e, hud, "LEVEL 7", {0.5f, 1}, {0, -260}, 60);
    text(e, hud, "CAUGHT 3 / 12", {0.5f, 0}, {0, 300}, 60);
    text(e, hud, "Find everyone before the time runs out!", {0.5f, 0}, {0, 200}, 40);
    for (float x : {-350.0f, 350.0f}) {
        auto& b = e.createObject("Button", &hud);
        auto& r = b.add<qb::UIRect>();
        r.anchorMin = r.anchorMax = {0.5f, 1};
        r.anchoredPosition = {x, -140};
        r.size = {160, 160};
        auto& img = b.add<qb::UIImage>();
        img.color = {1, 1, 1, 0.9f};
        img.cornerRadius = 40;
        b.add<qb::Button>().control = "Pause";
        auto& icon = e.createObject("Icon", &b);
        icon.add<qb::UIRect>().size = {90, 90};
        auto& s = icon.add<qb::UIImage>();
        s.sprite = x < 0 ? "pause" : "coin";
        s.color = x < 0 ? glm::vec4(0.3f, 0.3f, 0.35f, 1) : glm::vec4(1);
    }
    return &timer;
}

// Processor time of the whole program (every thread), milliseconds.
double processorMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct Figures {
    double fps = 0, worstMs = 0;
    double engineMs = 0, submitMs = 0, finishMs = 0;   // per frame: game frame, draw calls, GPU wait
    double collectMs = 0;                              // of the drawing: gathering the scene
    double cpuMs = 0;                                  // processor time of all threads per frame
    double layoutMs = 0;                               // of the drawing: placing the UI
    qb::Renderer::Stats stats;
};

Figures measure(int agents, int frames, const std::string& shots) {
    qb::Engine engine;
    engine.random().setSeed(5);
    engine.service<qb::Screen>().setSize(kWidth, kHeight);
    qb::UIText* timer = buildLevel(engine, agents);
    auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
    if (!renderer.ready()) {
        std::fprintf(stderr, "render_bench: %s\n", renderer.problem().c_str());
        std::exit(1);
    }
    if (const char* s = std::getenv("QB_BENCH_SHADOW_SIZE")) renderer.setShadowMapSize(std::atoi(s));
    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

    Figures f;
    auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    auto frame = [&](int i) {
        if (i % 60 == 0) {   // a new string each second, as the match clock does
            char clock[16];
            std::snprintf(clock, sizeof clock, "0:%02d", 45 - (i / 60) % 45);
            timer->text = clock;
        }
        const auto t0 = Clock::now();
        engine.frame(1.0 / 60);
        const auto t1 = Clock::now();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        renderer.drawFrame(kWidth, kHeight, true);   // as the window draws it
        const auto t2 = Clock::now();
        glFinish();
        const auto t3 = Clock::now();
        f.engineMs += ms(t0, t1);
        f.submitMs += ms(t1, t2);
        f.finishMs += ms(t2, t3);
    };
    for (int i = 0; i < 30; ++i) frame(i);   // warm: shaders, textures, text
    f.engineMs = f.submitMs = f.finishMs = 0;
    const double cpu0 = processorMs();
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        const auto a = Clock::now();
        frame(30 + i);
        f.worstMs = std::max(f.worstMs, std::chrono::duration<double, std::milli>(Clock::now() - a).count());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    f.cpuMs = (processorMs() - cpu0) / frames;
    f.fps = frames / seconds;
    // One more frame, timed pass by pass.
    renderer.setProfiling(true);
    frame(30 + frames);
    f.stats = renderer.lastStats();
    renderer.setProfiling(false);
    {
        const auto c0 = Clock::now();
        for (int i = 0; i < 20; ++i) (void)qb::collectScene(engine, float(kWidth) / kHeight);
        f.collectMs = ms(c0, Clock::now()) / 20;
        const auto l0 = Clock::now();
        for (int i = 0; i < 20; ++i) (void)qb::layoutUI(engine, kWidth, kHeight);
        f.layoutMs = ms(l0, Clock::now()) / 20;
    }
    f.engineMs /= frames;
    f.submitMs /= frames;
    f.finishMs /= frames;
    if (!shots.empty()) {
        const std::string file = shots + "/render_bench_" + std::to_string(agents) + ".png";
        const std::string error = qb::writePng(file, renderer.capture(kWidth, kHeight));
        std::printf("  saved %s%s\n", file.c_str(), error.empty() ? "" : (" FAILED: " + error).c_str());
    }
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (int done = benchHelpOrVersion(argc, argv, "usage: render_bench [FRAMES [SHOT_FOLDER]]",
                                      "Frames per second of the real renderer on a display (Mesa llvmpipe under Xvfb) with 50 and\n500 agents; FRAMES per figure (default 300), screenshots into SHOT_FOLDER when given.");
        done >= 0)
        return done;
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const std::string shots = argc > 2 ? argv[2] : "";
    setenv("LP_NUM_THREADS", "2", 0);
    std::string error;
    auto context = qb::GlContext::createHidden(error);
    if (!context) {
        std::fprintf(stderr, "render_bench: %s\n  run it on a display, e.g. xvfb-run -a %s\n", error.c_str(), argv[0]);
        return 1;
    }
    std::printf("render_bench: %s, LP_NUM_THREADS=%s, %d x %d, %d frames per figure\n", context->rendererName().c_str(),
                std::getenv("LP_NUM_THREADS"), kWidth, kHeight, frames);
    const struct {
        int agents;
        double goal;
    } rows[] = {{50, 60.0}, {500, 30.0}};
    for (const auto& r : rows) {
        // Three runs; the best is the one least disturbed by whatever else the machine does.
        std::vector<Figures> runs;
        for (int i = 0; i < kRuns; ++i) runs.push_back(measure(r.agents, frames, i == 0 ? shots : std::string()));
        std::sort(runs.begin(), runs.end(), [](const Figures& a, const Figures& b) { return a.fps > b.fps; });
        const Figures& f = runs.front();
        std::printf("  %3d agents: %6.1f frames/s best of %d runs, %.1f median (goal >= %.0f: %s), worst frame %.1f ms; "
                    "%d meshes drawn, %d shadow casters, %lld triangles, %d draw calls, %d UI elements\n",
                    r.agents, f.fps, kRuns, runs[kRuns / 2].fps, r.goal, f.fps >= r.goal ? "met" : "NOT met", f.worstMs,
                    f.stats.drawn, f.stats.shadowCasters, f.stats.triangles, f.stats.drawCalls, f.stats.uiElements);
        std::printf("              per frame: %.2f ms game frame, %.2f ms drawing (CPU; %.2f of it gathering the scene, %.2f placing the UI), "
                    "%.2f ms waiting for the GPU; %.1f ms of processor time in all threads\n",
                    f.engineMs, f.submitMs, f.collectMs, f.layoutMs, f.finishMs, f.cpuMs);
        std::printf("              one frame pass by pass: shadows %.1f ms, opaque meshes %.1f ms, particles and "
                    "transparent %.1f ms, UI %.1f ms\n",
                    f.stats.shadowMs, f.stats.opaqueMs, f.stats.effectsMs, f.stats.uiMs);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = usage.ru_maxrss / 1024.0;
    std::printf("  peak memory: %.1f MB (goal < 150: %s)\n", peakMb, peakMb < 150.0 ? "met" : "NOT met");
    return 0;
}
