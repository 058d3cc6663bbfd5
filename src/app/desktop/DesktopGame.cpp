/*
 * Builds the desktop game on an engine from one DesktopRun, which supplies the folders, clock,
 * seed and the on-device switch. The services go in first, beginning with the log that several
 * others write to, and the engine's own systems follow last. After that the scenes can be
 * registered and the first one loaded. The start state for a replay is read back from the same run
 * and the installed prefs.
 */
#include "app/desktop/DesktopGame.h"

#include "platform/core/Engine.h"
#include "platform/input/ButtonFocus.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/input/Screen.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Analytics.h"
#include "platform/services/App.h"
#include "platform/services/Attribution.h"
#include "platform/services/Haptics.h"
#include "platform/services/LocalNotifications.h"
#include "platform/core/Log.h"
#include "platform/services/SimulatedAppOpenAds.h"
#include "platform/services/SimulatedRewardedAds.h"
#include "platform/window/EngineSetup.h"
#include "services/AppOpenAdManager.h"

// The order is a priority, from what lies on top down to the way back.
const std::vector<std::string>& desktopBackControls() {
    // The settings panel, the shop's messages, the skin shop, the pause sheet, then during a
    // match its pause (a match is never left at one key), and the way back to the choice.
    static const std::vector<std::string> controls{"Cancel",  "LockedSkinOk", "InsufficientCashOk", "SkinPanelClose",
                                                   "Resume", "Pause",        "Back"};
    return controls;
}

void installDesktopControls(qb::Engine& engine) {
    engine.installServiceOnce<qb::Keys>();
    engine.installServiceOnce<qb::ButtonFocus>().setBackControls(desktopBackControls());
}

void installDesktopGame(qb::Engine& engine, const DesktopRun& run) {
    AppOpenAdManager::StartNewRun();
    qb::Log& log = engine.installService(std::make_unique<qb::Log>());
    log.setEcho(run.onDevice);
    // Holds a reference to the log, so the log must be installed first and must live as long as
    // any service may still call this.
    const auto toLog = [&log](const std::string& line) { log.line(line); };
    engine.installService(std::make_unique<qb::PrefsStore>(run.home / "prefs.sqlite", toLog));
    engine.installService(std::make_unique<qb::Analytics>(run.home, toLog));
    engine.installService(std::make_unique<qb::WallClock>(run.clock));
    // The run's onDevice flag also governs the log's echo and the haptics, so a run without it
    // stays free of all three.
    engine.installService(std::make_unique<qb::App>()).setRealOpen(run.onDevice);
    engine.installService(std::make_unique<qb::Haptics>()).setDeviceEnabled(run.onDevice);
    engine.installService(std::make_unique<qb::Pointer>(engine));
    engine.installService(std::make_unique<qb::Screen>());
    installDesktopControls(engine);
    // The engine's random numbers and both simulated ad services take the same seed, the one
    // replayStartOf records.
    engine.random().setSeed(run.seed);
    // The desktop has no ad network: ours answers by itself.
    qb::installSimulatedRewardedAds(engine, qb::SimulatedRewardedAds::Mode::Automatic, run.seed);
    qb::installSimulatedAppOpenAds(engine, qb::SimulatedAppOpenAds::Mode::Automatic, run.seed);
    engine.installService(std::make_unique<qb::Attribution>(run.home, toLog));
    engine.installService(std::make_unique<qb::LocalNotifications>(run.home, toLog));
    qb::installEngineSystems(engine);
}

qb::ReplayStart replayStartOf(qb::Engine& engine, const DesktopRun& run) {
    qb::ReplayStart start;
    start.seed = run.seed;
    // Raw tick counts in the clock's own units; nothing is converted here.
    start.clockUtc = run.clock.nowUtc().time_since_epoch().count();
    start.clockOffset = run.clock.localOffset().count();
    start.product = std::string(QB_PRODUCT_NAME) + " " + QB_VERSION;
    // Copies the prefs as they stand at this call; with no prefs service installed the list stays
    // empty.
    if (qb::PrefsStore* prefs = engine.findService<qb::PrefsStore>())
        for (auto& [key, value] : prefs->all()) start.prefs.emplace_back(key, value);
    return start;
}

LevelSet startDesktopGame(qb::Engine& engine, const DesktopRun& run) {
    LevelSet levels = registerGameScenes(engine, run.data);
    // Without levels no scene is loaded, and the caller can tell from the returned set.
    if (!levels.levels.empty()) engine.scenes().load(kLoadingScene);
    return levels;
}
