// quorbel: the game in a window. Without a display it says so and plays the headless demo.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/HeadlessDemo.h"
#include "content/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/App.h"
#include "platform/services/Attribution.h"
#include "platform/services/Haptics.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Log.h"
#include "platform/services/SimulatedAppOpenAds.h"
#include "platform/services/SimulatedRewardedAds.h"
#include "platform/services/WallClock.h"
#include "platform/window/GameLoop.h"
#include "platform/window/GameWindow.h"

namespace {

constexpr const char* kOrg = "Quorbel";

int playWithoutWindow(const std::string& why) {
    std::cout << "Quorbel cannot open its window here (" << why << ").\n"
              << "Playing the headless demo instead.\n\n";
    return qb::playHeadlessDemo(std::cout);
}

// The user's data folder: the preferences store, reminders, analytics and attribution records.
std::filesystem::path userDataFolder() {
    char* path = SDL_GetPrefPath(kOrg, QB_PRODUCT_NAME);
    std::filesystem::path folder = path ? std::filesystem::path(path) : std::filesystem::temp_directory_path();
    SDL_free(path);
    return folder;
}

std::filesystem::path dataFolder(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--data") return argv[i + 1];
    return QB_DATA_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::string why = qb::displayProblem(); !why.empty()) return playWithoutWindow(why);
    std::string error;
    auto window = qb::GameWindow::open({}, error);
    if (!window) return playWithoutWindow(error);

    qb::Engine engine;
    const std::filesystem::path home = userDataFolder();
    qb::Log& log = engine.installService(std::make_unique<qb::Log>());
    log.setEcho(true);
    const auto toLog = [&log](const std::string& line) { log.line(line); };
    engine.installService(std::make_unique<qb::PrefsStore>(home / "prefs.sqlite", toLog));
    engine.installService(std::make_unique<qb::Analytics>(home, toLog));
    engine.installService(std::make_unique<qb::WallClock>());
    engine.installService(std::make_unique<qb::App>()).setRealOpen(true);
    engine.installService(std::make_unique<qb::Haptics>()).setDeviceEnabled(true);
    engine.installService(std::make_unique<qb::Pointer>(engine));
    engine.installService(std::make_unique<qb::Screen>());
    // A new crowd every time the game is started; the driver keeps its fixed seed.
    const auto seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine.random().setSeed(seed);
    // The desktop has no ad network: ours answers by itself.
    qb::installSimulatedRewardedAds(engine, qb::SimulatedRewardedAds::Mode::Automatic, seed);
    qb::installSimulatedAppOpenAds(engine, qb::SimulatedAppOpenAds::Mode::Automatic, seed);
    engine.installService(std::make_unique<qb::Attribution>(home, toLog));
    engine.installService(std::make_unique<qb::LocalNotifications>(home, toLog));

    window->attach(engine);
    const LevelSet levels = registerGameScenes(engine, dataFolder(argc, argv));
    if (levels.levels.empty()) {
        std::cerr << "quorbel: no level to play: " << levels.error << "\n";
        return 1;
    }
    engine.scenes().load(kLoadingScene);
    return qb::runGameLoop(engine, *window);
}
