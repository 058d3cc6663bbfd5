#include "app/HeadlessDemo.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/balance/BotMatch.h"
#include "app/sim/GameHooks.h"
#include "app/sim/SimMain.h"
#include "content/LevelFile.h"

namespace qb {
namespace {

// The seed of the crowd the demo plays against: the bot's walk finds the whole crowd.
constexpr uint64_t kDemoSeed = 1;

}  // namespace

int playHeadlessDemo(std::ostream& out, const std::filesystem::path& data) {
    const LevelSet set = loadLevelSet(data / "levels");
    if (set.levels.empty()) {
        out << "The demo match could not be played: " << set.error << "\n";
        return 1;
    }
    // The bot plays once and writes down its match; the driver then plays it again, frame for
    // frame, and its dumps tell the course.
    std::string script;
    const balance::MatchSetup setup{1, balance::Function::Seek, balance::Strategy::Route, kDemoSeed};
    const balance::MatchResult bot = balance::playMatch(setup, data, set.levels.front(), &script);
    if (!bot.error.empty()) {
        out << "The demo match could not be played: " << bot.error << "\n";
        return 1;
    }
    std::istringstream lines(script);
    std::ostringstream dumps, errors;
    sim::DriverHooks hooks;
    sim::registerGameDriverHooks(hooks);
    const int status = sim::runSim({"--seed", std::to_string(kDemoSeed), "--data", data.string(), "-"}, hooks, lines,
                                   dumps, errors);
    if (status != sim::kExitDone) {
        out << "The demo match could not be played:\n" << errors.str();
        return status;
    }
    out << "Quorbel demo (headless): a Seek match on level 1, played by a bot that walks the crowd's routes.\n";
    std::istringstream told(dumps.str());
    std::string line, lastCatches, lastTime;
    bool on = false;
    while (std::getline(told, line)) {
        const auto d = nlohmann::json::parse(line, nullptr, false);
        if (d.is_discarded() || !d.contains("hud")) continue;
        const auto& hud = d["hud"];
        const std::string catches = hud.value("catches", ""), time = hud.value("time", "");
        if (!on && d["game"].value("mode", "") == "Play") {
            out << "  the hunt is on: " << d["objective"].value("total", 0) << " hidden in the crowd, "
                << d["objective"].value("toWin", 0) << " to find, " << time << " on the clock\n";
            on = true;
        }
        // Each find once, as the count rises (its first showing, "0 / N", is no find).
        if (on && catches != lastCatches && std::atoi(catches.c_str()) > std::atoi(lastCatches.c_str())) {
            char when[32];
            std::snprintf(when, sizeof when, "%6.1f s", d.value("time", 0.0));
            out << "  " << when << "  clock " << time << "   found " << catches << "\n";
        }
        lastCatches = catches;
        lastTime = time;
        const bool won = hud.value("completionShown", false), lost = hud.value("failureShown", false);
        if (won || lost) {
            out << "  result: " << (won ? "completed" : "failed") << ", " << catches << " found, clock at " << time << ", "
                << bot.gold << " gold taken\n";
            return 0;
        }
    }
    // The script ends where the bot saw the match decided.
    char length[32];
    std::snprintf(length, sizeof length, "%.1f", bot.length);
    out << "  result: " << (bot.won ? "completed" : bot.ended ? "failed" : "not decided") << " after " << length << " s, "
        << bot.catches << " found, clock at " << lastTime << ", " << bot.gold << " gold taken\n";
    return 0;
}

}  // namespace qb
