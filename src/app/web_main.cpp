// quorbel in the browser: the desktop game's engine and scenes in the page's canvas, the frame
// loop handed to the browser, the user's data folder on the page's lasting storage (IndexedDB,
// mounted by web/pre.js before this starts) and the driver's state dump for the page's tests
// (Module.dump()).
#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/desktop/DesktopGame.h"
#include "app/sim/Dump.h"
#include "app/sim/GameDump.h"
#include "content/DesignData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Screen.h"
#include "platform/prefs/BrowserStorage.h"
#include "platform/window/BrowserLoop.h"
#include "platform/window/BrowserPage.h"
#include "platform/window/GameWindow.h"

namespace {

// The folder web/pre.js mounts over IndexedDB.
constexpr const char* kHome = "/home/web_user/quorbel";

// Everything lives as long as the page: main() returns while the game goes on.
struct Page {
    std::unique_ptr<qb::GameWindow> window;
    qb::Engine engine;
    std::unique_ptr<qb::BrowserStorage> storage;
    qb::sim::DriverHooks dumpHooks;
    bool told = false;   // the page was told the choice screen is drawn
    std::string dump;    // the last dump handed out
};
Page* page = nullptr;

bool choiceScreenUp(qb::Engine& engine) {
    for (const std::string& name : engine.scenes().loadedNames())
        if (name.rfind("Level", 0) == 0) return true;   // the level is in beside the gameplay scene
    return false;
}

void afterFrame() {
    qb::GameWindow& window = *page->window;
    page->engine.service<qb::Screen>().setSafeArea(qb::pageSafeArea(window.drawableWidth(), window.drawableHeight()));
    page->storage->flushIfChanged();
    if (!page->told && page->engine.frameCount() > 0 && choiceScreenUp(page->engine)) {
        page->told = true;
        qb::tellPage("ready");
    }
}

}  // namespace

// The driver's state dump as one JSON line, with the page's own fields under "page".
extern "C" EMSCRIPTEN_KEEPALIVE const char* qb_web_dump() {
    if (!page) return "{}";
    qb::sim::DumpJson state = qb::sim::buildDump(page->engine, page->dumpHooks, true);
    const qb::Rect safe = page->engine.service<qb::Screen>().safeArea();
    state["page"] = {
        {"paused", page->window->isPaused()},
        {"volume", SDL_WasInit(SDL_INIT_AUDIO) ? Mix_MasterVolume(-1) : -1},
        {"drawable", {page->window->drawableWidth(), page->window->drawableHeight()}},
        {"safeArea", {safe.x, safe.y, safe.width, safe.height}},
        {"storageFlushes", page->storage->flushes()},
    };
    page->dump = qb::sim::dumpLine(state);
    return page->dump.c_str();
}

// Hands the window's pending reports (hidden, shown) to the game now: a hidden tab gets no frames.
extern "C" EMSCRIPTEN_KEEPALIVE void qb_web_pump() {
    if (page && page->window) page->window->pumpEvents();
}

int main() {
    // The page's packed files: the data and the font (see cmake/web/CMakeLists.txt).
    setenv("QB_DATA_DIR", "/data", 1);
    setenv("QB_FONT_DIR", "/fonts", 1);
    page = new Page();
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    qb::WindowOptions options;
    options.width = cssW > 0 ? int(cssW) : 360;
    options.height = cssH > 0 ? int(cssH) : 780;
    options.pauseOnFocusLoss = false;
    std::string error;
    page->window = qb::GameWindow::open(options, error);
    if (!page->window) {
        qb::tellPage("error:" + error);
        return 1;
    }
    // A seed the page was given (index.html?seed=N: the same crowd every time, for measuring),
    // else a new one each visit.
    const double asked = EM_ASM_DOUBLE({ return Number(Module['qbSeed']) || 0; });
    const auto seed = asked >= 1 ? static_cast<uint64_t>(asked)
                                 : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const qb::WallClock now;
    const DesktopRun run{kHome, builtInDataFolder(), seed, qb::WallClock(now.nowUtc(), now.localOffset()), true};
    installDesktopGame(page->engine, run);
    page->window->attach(page->engine);
    qb::sim::addGameDumpSections(page->dumpHooks);
    const std::filesystem::path home = kHome;
    page->storage = std::make_unique<qb::BrowserStorage>(std::vector<std::filesystem::path>{
        home / "prefs.sqlite", home / "prefs.sqlite-wal", home / "prefs.sqlite-journal"});
    const LevelSet levels = startDesktopGame(page->engine, run);
    if (levels.levels.empty()) {
        qb::tellPage("error:no level to play: " + levels.error);
        return 1;
    }
    qb::runBrowserLoop(page->engine, *page->window, afterFrame);
    return 0;
}
