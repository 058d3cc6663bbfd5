// The desktop window's side of the browser's frame-rate budget (tests/browser/budgets.mjs runs
// it beside the browser and compares): the real window, the real renderer, level 1's choice
// screen from a fresh store and seed 1, frames of 1/60 s of game time. Three measures, each for
// SECONDS once the level is in, so that each meets its browser counterpart on equal terms:
//   paced      at most 60 frames a second (a frame starts no sooner than 1/60 s after the one
//              before), as the browser hands out its animation frames;
//   free       frames as fast as they come (no vsync), for reference;
//   frame_ms   each frame's own time, from its start until its GL work is done (one pixel read
//              back waits for it), measured the same way in the browser; median, tenth and
//              ninetieth percentile;
//   cpu_ms     the processor time a paced frame costs: this program's threads (llvmpipe's among
//              them) and the X server's share (the swap's copy), as the browser's is counted
//              over all its processes. Load on a shared machine changes it far less than a rate.
//   quorbel-window-fps WIDTH HEIGHT SECONDS
// prints "window_fps paced <fps> free <fps> frame_ms <median> <p10> <p90> cpu_ms <ms> <renderer>
// <W>x<H>".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/desktop/DesktopGame.h"
#include "content/DesignData.h"
#include "platform/core/Engine.h"
#include "platform/render/Gl.h"
#include "platform/window/GameLoop.h"
#include "platform/window/GameWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Processor time in ms: this process's threads.
double ownCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// Processor time in ms of the X server on DISPLAY (":N"), from its lock file; 0 where unknown.
double xServerCpuMs() {
    const char* display = std::getenv("DISPLAY");
    if (!display || display[0] != ':') return 0;
    std::ifstream lock("/tmp/.X" + std::string(display + 1, std::strcspn(display + 1, ".")) + "-lock");
    long pid = 0;
    if (!(lock >> pid) || pid <= 0) return 0;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i)
        if (i == 12 || i == 13) ticks += std::atof(field.c_str());   // utime, stime
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: quorbel-window-fps WIDTH HEIGHT SECONDS\n");
        return 2;
    }
    qb::WindowOptions options;
    options.width = std::atoi(argv[1]);
    options.height = std::atoi(argv[2]);
    options.vsync = false;
    const double seconds = std::atof(argv[3]);
    std::string error;
    auto window = qb::GameWindow::open(options, error);
    if (!window) {
        std::fprintf(stderr, "quorbel-window-fps: %s\n", error.c_str());
        return 1;
    }
    const auto home = std::filesystem::temp_directory_path() / ("quorbel-window-fps-" + std::to_string(::getpid()));
    const DesktopRun run{home, builtInDataFolder(), 1, qb::WallClock(), false};
    qb::Engine engine;
    installDesktopGame(engine, run);
    window->attach(engine);
    if (startDesktopGame(engine, run).levels.empty()) return 1;
    const qb::Ticks step = qb::kTicksPerSecond / 60;
    const auto frame = [&] {
        window->pumpEvents();
        qb::playFrame(engine, *window, step);
    };
    // Until the level is in beside the gameplay scene.
    for (int i = 0; i < 600; ++i) {
        frame();
        bool level = false;
        for (const auto& n : engine.scenes().loadedNames()) level = level || n.rfind("Level", 0) == 0;
        if (level && i > 60) break;
    }

    int paced = 0;
    const double cpuStart = ownCpuMs() + xServerCpuMs();
    const auto pacedStart = Clock::now();
    const auto tick = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    while (secondsSince(pacedStart) < seconds) {
        const auto started = Clock::now();
        frame();
        ++paced;
        std::this_thread::sleep_until(started + tick);
    }
    const double pacedFps = paced / secondsSince(pacedStart);
    const double cpuMs = (ownCpuMs() + xServerCpuMs() - cpuStart) / paced;

    int freeFrames = 0;
    const auto freeStart = Clock::now();
    while (secondsSince(freeStart) < seconds) {
        frame();
        ++freeFrames;
    }
    const double freeFps = freeFrames / secondsSince(freeStart);

    std::vector<double> ms;
    const auto timedStart = Clock::now();
    while (secondsSince(timedStart) < seconds) {
        const auto t = Clock::now();
        frame();
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        ms.push_back(secondsSince(t) * 1000.0);
    }

    std::printf("window_fps paced %.2f free %.2f frame_ms %.2f %.2f %.2f cpu_ms %.1f %s %dx%d\n", pacedFps, freeFps,
                percentile(ms, 0.5), percentile(ms, 0.1), percentile(ms, 0.9), cpuMs,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), window->drawableWidth(), window->drawableHeight());
    std::filesystem::remove_all(home);
    return 0;
}
