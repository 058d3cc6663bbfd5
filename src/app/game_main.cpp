// quorbel: the game in a window. Without a display it says so and plays the headless demo.
// Every run is recorded as a replay in the user's data folder (see docs/replays.md), and the
// window opens where it was left.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/HeadlessDemo.h"
#include "app/PicturesFolder.h"
#include "app/replay/DesktopGame.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/core/Log.h"
#include "platform/window/GameLoop.h"
#include "platform/window/GameWindow.h"
#include "platform/window/WindowPlace.h"

namespace {

// Part of the path SDL_GetPrefPath builds, together with the product name. Changing either points
// the game at another folder, and the saved preferences and replays are no longer found.
constexpr const char* kOrg = "Quorbel";

int playWithoutWindow(const std::string& why, const std::filesystem::path& data) {
    // One line: what is missing, and what comes instead.
    const std::string noDisplay = "no display: ";
    const std::string what = why.rfind(noDisplay, 0) == 0 ? why.substr(noDisplay.size()) : why;
    std::cout << "No window for Quorbel here (" << what << "): playing the headless demo instead.\n";
    return qb::playHeadlessDemo(std::cout, data);
}

// The user's data folder: the preferences store, reminders, analytics and attribution records,
// the window's place and the replays.
std::filesystem::path userDataFolder() {
    // SDL allocates this string and the caller must free it, after it has been copied into folder.
    // It is null when SDL cannot provide the folder; the temporary folder then stands in, and
    // SDL_free accepts null.
    char* path = SDL_GetPrefPath(kOrg, QB_PRODUCT_NAME);
    std::filesystem::path folder = path ? std::filesystem::path(path) : std::filesystem::temp_directory_path();
    SDL_free(path);
    return folder;
}

void printHelp() {
    std::cout << "usage: quorbel [--data DIR]\n\n"
                 "Plays Quorbel in a window (540 x 960, portrait). Without a display it plays a headless\n"
                 "demo match instead and tells its course.\n\n"
                 "  --data DIR   the authored data folder (default: the built-in one)\n"
                 "  --help       this text\n"
                 "  --version    the program's version\n\n"
                 "Controls: drag with the mouse or a finger to steer; WASD or the arrow keys, or a gamepad's\n"
                 "left stick, steer too. Tab or the d-pad moves between buttons, Return or A presses one,\n"
                 "Escape or B goes back (during a match it pauses). F9 saves the replay of this run, F11\n"
                 "toggles fullscreen, F12 saves a screenshot in your pictures folder. Replays play back with:\n"
                 "quorbel-sim --replay FILE\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path data = qb::shippedDataFolder();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            printHelp();
            return 0;
        }
        if (a == "--version") {
            std::cout << "quorbel (" << QB_PRODUCT_NAME << ") " << QB_VERSION << "\n";
            return 0;
        }
        if (a == "--data" && i + 1 < argc) {
            data = argv[++i];
            std::error_code ec;
            if (!std::filesystem::is_directory(data, ec)) {
                std::cerr << "quorbel: --data '" << data.string() << "': is not a folder\n";
                return 2;
            }
            continue;
        }
        std::cerr << "quorbel: unknown argument '" << a << "'\nusage: quorbel [--data DIR] (--help for more)\n";
        return 2;
    }
    if (std::string why = qb::displayProblem(); !why.empty()) return playWithoutWindow(why, data);

    const std::filesystem::path home = userDataFolder();
    const std::filesystem::path placeFile = home / "window.json";
    std::string placeProblem;
    const qb::WindowPlace place = qb::readWindowPlace(placeFile, placeProblem);
    qb::WindowOptions options;
    options.width = place.width;
    options.height = place.height;
    options.position = place.position;
    options.fullscreen = place.fullscreen;
    options.screenshotFolder = picturesFolder(home);
    std::string error;
    auto window = qb::GameWindow::open(options, error);
    if (!window) return playWithoutWindow(error, data);

    // A new crowd every time the game is started; a replay keeps the seed it was played with.
    const auto seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const qb::WallClock now;
    DesktopRun run{home, data, seed, qb::WallClock(now.nowUtc(), now.localOffset()), true};
    qb::Engine engine;
    installDesktopGame(engine, run);
    qb::Log& log = engine.service<qb::Log>();
    if (!placeProblem.empty()) log.line(placeProblem);
    window->attach(engine);

    std::unique_ptr<qb::ReplayRecorder> recorder = qb::ReplayRecorder::start(home / "replays", replayStartOf(engine, run), error);
    if (!recorder) log.line(error);
    window->setRecorder(recorder.get());

    const LevelSet levels = startDesktopGame(engine, run);
    if (levels.levels.empty()) {
        // The log echoes its lines here already: the reason is told once.
        if (!log.isEchoing()) std::cerr << "quorbel: no level to play: " << levels.error << "\n";
        return 1;
    }
    const int status = qb::runGameLoop(engine, *window);
    if (recorder) recorder->finish();
    if (std::string why = qb::writeWindowPlace(placeFile, window->place()); !why.empty()) log.line(why);
    return status;
}
