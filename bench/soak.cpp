// The soak: thousands of matches in one process, with the resident memory after every thousand.
//
//   soak [MATCHES] [--data DIR]      (default 3000 matches, the shipped levels)
//
// The whole game runs headless through the scripted driver, as a player would run it for hours
// without closing it: Hide and Seek in turn on every shipped level, each match played to its
// end, then the next level (or, every third match, the same level again), so that the gameplay
// scene and its level are loaded afresh for every match; now and then the skin panel opens, a
// skin is chosen and the settings are toggled. The levels' countdowns are cut to 2 to 12 s so
// the matches are short (the longer ones give the seekers time to catch); everything else is
// the shipped level. The store, the analytics and the
// attribution records live in a temporary home folder, removed at the end.
//
// Prints, per thousand matches (and at 100 and 500, as the early curve): the resident memory
// (VmRSS), its ratio to the value after 1,000 matches, the analytics events and log lines kept
// so far, and the matches that sent both a fail and a complete event. The goal: resident memory
// after 3,000 matches within 10% of that after 1,000. Exit status 1 when a match does not end
// (a stuck match is a fault too) or a script command fails; the memory goal is reported, not
// enforced. Build it in Release (QB_BENCH=ON); sanitizers change the memory figures.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Driver.h"
#include "app/sim/GameHooks.h"
#include "app/sim/HomeFolder.h"
#include "app/sim/Script.h"
#include "content/GameScenes.h"
#include "match/GameController.h"
#include "platform/services/Analytics.h"
#include "platform/core/Log.h"
#include "platform/services/WallClock.h"

namespace {

constexpr int kFps = 20;
constexpr std::array<int, 5> kCountdowns = {2, 9, 3, 12, 2};   // seconds, level by level in turn
constexpr long long kMatchFrames = 60LL * kFps;   // a match that runs longer is stuck

// Resident memory in kB, from /proc/self/status.
long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

bool run(qb::sim::Driver& driver, const std::string& text) {
    const qb::sim::ScriptParse script = qb::sim::parseScript(text);
    for (const auto& e : script.errors) std::fprintf(stderr, "soak: script line %d: %s\n", e.line, e.message.c_str());
    if (!script.errors.empty()) return false;
    for (const qb::sim::Command& c : script.commands)
        if (auto e = driver.run(c)) {
            std::fprintf(stderr, "soak: %s: %s\n", text.c_str(), e->message.c_str());
            return false;
        }
    return true;
}

// Runs frames until the current match has ended; false when it does not within its cap.
bool playToTheEnd(qb::sim::Driver& driver) {
    for (long long f = 0; f < kMatchFrames; f += 5) {
        if (auto* game = GameController::Instance.get(); game && game->HasMatchEnded()) return true;
        if (driver.runFrames(5)) return false;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int matches = 3000;
    std::filesystem::path data = QB_DATA_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (std::atoi(a.c_str()) > 0) matches = std::atoi(a.c_str());
        else {
            std::fprintf(stderr, "usage: soak [MATCHES] [--data DIR]\n");
            return 2;
        }
    }
    LevelSet levels = loadLevelSet(data / "levels");
    if (levels.levels.empty()) {
        std::fprintf(stderr, "soak: no levels in %s: %s\n", (data / "levels").c_str(), levels.error.c_str());
        return 2;
    }
    // Short countdowns, and on some levels long enough for the seekers (released 5 s into a Hide
    // match) to hunt and catch.
    for (size_t i = 0; i < levels.levels.size(); ++i) levels.levels[i].properties.TotalTime = kCountdowns[i % kCountdowns.size()];

    std::string error;
    auto home = qb::sim::HomeFolder::open("", error);
    if (!home) {
        std::fprintf(stderr, "soak: %s\n", error.c_str());
        return 2;
    }
    qb::sim::DriverContext context;
    context.home = home->path();
    context.prefsFile = home->path() / "prefs.sqlite";
    context.data = data;
    context.fps = kFps;
    qb::sim::DriverHooks hooks;
    qb::sim::registerGameDriverHooks(hooks);
    const auto gameSetup = hooks.setup;
    hooks.setup = [&](qb::Engine& e, const qb::sim::DriverContext& ctx) {
        gameSetup(e, ctx);               // the game's services; its scenes are replaced below
        registerGameScenes(e, levels);   // the same scenes, with the short countdowns
    };
    const qb::WallClock clock;
    std::ostringstream out;   // dumps, unused
    qb::sim::Driver driver(context, clock, hooks, out);
    qb::Engine& engine = driver.engine();
    if (!run(driver, "boot\nframes 40\n")) return 1;

    std::printf("%8s %10s %8s %10s %10s %12s\n", "matches", "RSS kB", "vs 1000", "events", "log lines", "two ends");
    long at1000 = 0;
    int twoEnds = 0;
    const auto& events = engine.service<qb::Analytics>().events();
    for (int m = 1; m <= matches; ++m) {
        const size_t eventsBefore = events.size();
        std::string start = m % 2 ? "press Hide\n" : "press Seek\n";
        if (m % 7 == 0) start = "press SkinPanelOpen\nframes 2\npress SkinSelect " + std::to_string(m % 3) + "\nframes 2\npress SkinPanelClose\nframes 2\n" + start;
        if (m % 11 == 0) start = "press Settings\nframes 2\npress Sound\nframes 1\npress Sound\nframes 1\npress Cancel\nframes 2\n" + start;
        if (!run(driver, start + "frames 1\n")) return 1;
        if (!playToTheEnd(driver)) {
            std::fprintf(stderr, "soak: match %d did not end within %lld frames\n", m, kMatchFrames);
            return 1;
        }
        // The delayed failure of a Hide match may still report after its end: give it its second.
        if (!run(driver, "frames " + std::to_string(2 * kFps) + "\n")) return 1;
        bool complete = false, fail = false;
        for (size_t i = eventsBefore; i < events.size(); ++i) {
            complete = complete || events[i].status == qb::Analytics::Status::Complete;
            fail = fail || events[i].status == qb::Analytics::Status::Fail;
        }
        if (complete && fail) ++twoEnds;
        if (!run(driver, std::string(m % 3 == 0 ? "press Restart\n" : "press NextLevel\n") + "frames 30\n")) return 1;

        if (m == 100 || m == 500 || m % 1000 == 0 || m == matches) {
            const long rss = residentKb();
            if (m == 1000) at1000 = rss;
            char ratio[16] = "-";
            if (at1000 > 0) std::snprintf(ratio, sizeof ratio, "%.3f", static_cast<double>(rss) / static_cast<double>(at1000));
            std::printf("%8d %10ld %8s %10zu %10zu %12d\n", m, rss, ratio, events.size(),
                        engine.service<qb::Log>().lines().size(), twoEnds);
            std::fflush(stdout);
        }
    }
    return 0;
}
