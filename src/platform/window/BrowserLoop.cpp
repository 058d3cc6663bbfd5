#include "platform/window/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <cmath>

#include <emscripten.h>

#include "platform/core/Engine.h"
#include "platform/render/Gl.h"
#include "platform/window/GameLoop.h"
#include "platform/window/GameWindow.h"

namespace qb {
namespace {

struct BrowserLoop {
    Engine* engine;
    GameWindow* window;
    std::function<void()> afterFrame;
    double lastMs = 0;
};

// Measuring, while the page asks for it (Module.qbTimeFrames, set by the frame-rate benchmark):
// each frame waits until its GL work is done and its length in ms goes to Module.qbFrameMs,
// measured as the desktop window's counter measures its own. One pixel read back is the wait:
// Chromium's glFinish only flushes.
bool timingFrames() { return EM_ASM_INT({ return Module['qbTimeFrames'] ? 1 : 0; }) != 0; }
void keepFrameTime(double ms) { EM_ASM({ (Module['qbFrameMs'] = Module['qbFrameMs'] || []).push($0); }, ms); }

void browserFrame(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    const double now = emscripten_get_now();
    const bool open = loop.window->pumpEvents();
    if (open && !loop.window->isPaused()) {
        // A frame the browser held back long (a stall, a tab that was frozen without being
        // hidden) plays a quarter of a second at most: the time away is not played.
        const double seconds = std::min((now - loop.lastMs) / 1000.0, 0.25);
        playFrame(*loop.engine, *loop.window, static_cast<Ticks>(std::llround(seconds * double(kTicksPerSecond))));
        if (timingFrames()) {
            unsigned char pixel[4];
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            keepFrameTime(emscripten_get_now() - now);
        }
    }
    loop.lastMs = now;
    if (loop.afterFrame) loop.afterFrame();
    if (!open) emscripten_cancel_main_loop();
}

}  // namespace

void runBrowserLoop(Engine& engine, GameWindow& window, std::function<void()> afterFrame) {
    static BrowserLoop loop;   // lives as long as the page
    loop = {&engine, &window, std::move(afterFrame), emscripten_get_now()};
    emscripten_set_main_loop_arg(browserFrame, &loop, 0, false);
}

}  // namespace qb
#endif
