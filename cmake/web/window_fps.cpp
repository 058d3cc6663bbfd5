// The desktop window's frame rate on the choice screen of level 1, for the browser's budget
// (tests/browser/budgets.mjs compares the two in one run; it lives beside the browser build,
// since every folder of tests/ is a test suite): the real window, the real renderer,
// frames as fast as they come (no vsync) for a few seconds once the level is in.
//   quorbel-window-fps WIDTH HEIGHT SECONDS      prints "window_fps <fps> <renderer>"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "app/desktop/DesktopGame.h"
#include "content/DesignData.h"
#include "platform/core/Engine.h"
#include "platform/render/Gl.h"
#include "platform/window/GameLoop.h"
#include "platform/window/GameWindow.h"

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
    using Clock = std::chrono::steady_clock;
    const qb::Ticks step = qb::kTicksPerSecond / 60;
    // Until the level is in beside the gameplay scene.
    for (int i = 0; i < 600; ++i) {
        window->pumpEvents();
        qb::playFrame(engine, *window, step);
        bool level = false;
        for (const auto& n : engine.scenes().loadedNames()) level = level || n.rfind("Level", 0) == 0;
        if (level && i > 60) break;
    }
    int frames = 0;
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        window->pumpEvents();
        qb::playFrame(engine, *window, step);
        ++frames;
    }
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("window_fps %.2f %s %dx%d\n", frames / spent, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                window->drawableWidth(), window->drawableHeight());
    std::filesystem::remove_all(home);
    return 0;
}
