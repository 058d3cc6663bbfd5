/*
 * Builds one script for a Hide match, plays the whole of it through the driver, and only then
 * turns the collected dumps into a short account. The script takes a dump after each second of
 * play, so the account is no finer than that. Dumps and errors go to separate streams: the errors
 * are printed when the run fails, otherwise the dumps are read back as JSON, one object per line.
 */
#include "app/HeadlessDemo.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/GameHooks.h"
#include "app/sim/SimMain.h"

namespace qb {
namespace {

// A Hide match: choose Hide, then drag about every few seconds, telling the state each second.
std::string demoScript() {
    std::ostringstream s;
    s << "screen 1080 1920\nboot\nwait 2\ndump\npress Hide\n";
    const int drags[][2] = {{540, 1400}, {900, 960}, {540, 500}, {180, 960}};
    // Each block of four seconds holds the finger down for three and lifts it for the last, and
    // the blocks take the drag points in turn: second 20 gives 20 / 4 = 5 and 5 % 4 = 1, a drag to
    // (900, 960).
    for (int second = 0; second < 70; ++second) {
        if (second % 4 == 0) {
            const auto& d = drags[(second / 4) % 4];
            s << "pointer down 540 960\nframes 1\npointer move " << d[0] << " " << d[1] << "\n";
        }
        if (second % 4 == 3) s << "pointer up\n";
        s << "wait 1\ndump\n";
    }
    return s.str();
}

}  // namespace

int playHeadlessDemo(std::ostream& out) {
    std::istringstream script(demoScript());
    std::ostringstream dumps, errors;
    sim::DriverHooks hooks;
    sim::registerGameDriverHooks(hooks);
    const int status = sim::runSim({"--seed", "3", "-"}, hooks, script, dumps, errors);
    if (status != sim::kExitDone) {
        out << "The demo match could not be played:\n" << errors.str();
        return status;
    }
    out << "Quorbel, headless: a Hide match on level 1, the finger running from the seeker.\n";
    std::istringstream lines(dumps.str());
    std::string line, lastTime, lastCatches;
    bool told = false;
    while (std::getline(lines, line)) {
        const auto d = nlohmann::json::parse(line);
        if (!d.contains("hud")) continue;
        const auto& hud = d["hud"];
        const std::string time = hud.value("time", ""), catches = hud.value("catches", "");
        const bool ended = hud.value("completionShown", false) || hud.value("failureShown", false);
        if (!told && d["game"].value("mode", "") == "Play") {
            out << "  the match is on: " << d["objective"].value("total", 0) << " to catch, "
                << d["timer"].value("total", 0) + 1 << " s on the clock\n";
            told = true;
        }
        // The count is followed from the first hud dump on, but a change is printed only once the
        // opening line is out.
        if (catches != lastCatches && told) {
            char when[32];
            std::snprintf(when, sizeof when, "%6.1f s", d.value("time", 0.0));
            out << "  " << when << "  clock " << time << "   caught " << catches << "\n";
        }
        lastTime = time;
        lastCatches = catches;
        // The first dump that shows an end closes the account; the script has been played through
        // by then, and its later dumps stay unread.
        if (ended) {
            const bool won = hud.value("completionShown", false);
            out << "  result: " << (won ? "completed, the hider got away" : "failed, the hider was caught") << " ("
                << catches << " caught, clock at " << time << ")\n";
            for (const auto& e : d["analytics"])
                out << "  analytics: " << e.value("status", "") << " " << e.value("name", "") << " level "
                    << e.value("score", 0) << "\n";
            return 0;
        }
    }
    // An undecided match still returns 0, because the driver itself ran without error.
    out << "  the match had not ended when the demo stopped (clock at " << lastTime << ")\n";
    return 0;
}

}  // namespace qb
