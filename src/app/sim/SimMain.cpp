/*
 * Takes one command line through to an exit status. Options that only print or replay return
 * early; otherwise the clock, the folders and a script file are checked before a driver exists. A
 * script file and standard input then feed the same `run` step, which brings up the home folder
 * and the driver on first use. `start` and `run` hand back an exit status in which kExitDone also
 * means "go on", so the first other value ends the run.
 */
#include "app/sim/SimMain.h"

#include "platform/core/JsonText.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "app/sim/ClockRange.h"
#include "app/replay/ReplayPlayback.h"
#include "app/sim/Driver.h"
#include "app/sim/HomeFolder.h"
#include "app/sim/Options.h"
#include "app/sim/Script.h"
#include "platform/core/DataFolder.h"
#include "platform/services/WallClock.h"

namespace qb::sim {
namespace {

namespace fs = std::filesystem;

// The text of a script file, or nullopt with `error` set.
std::optional<std::string> readScriptFile(const std::string& name, std::string& error) {
    std::error_code ec;
    // Tested first because on some systems a folder opens as a stream and fails only when read.
    // With `ec` a missing path gives false instead of throwing, and the open below reports it.
    if (fs::is_directory(name, ec)) {
        error = "script '" + name + "': is a folder";
        return std::nullopt;
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        error = "script '" + name + "': cannot be read: " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "script '" + name + "': reading failed";
        return std::nullopt;
    }
    return text;
}

}  // namespace

int runSim(const std::vector<std::string>& args, DriverHooks& hooks, std::istream& in, std::ostream& out,
           std::ostream& err) {
    auto badArguments = [&](const std::string& message) {
        err << "quorbel-sim: " << message << '\n' << usageLine() << '\n';
        return kExitBadArguments;
    };
    const OptionsParse parsed = parseOptions(args);
    if (!parsed.error.empty()) return badArguments(parsed.error);
    const Options& o = parsed.options;
    if (o.help) {
        out << helpText() << '\n';
        return kExitDone;
    }
    if (o.version) {
        out << versionLine() << '\n';
        return kExitDone;
    }
    std::error_code dataError;
    // A replay returns from this branch, so the clock, prefs and script checks below do not apply
    // to it.
    if (!o.replay.empty()) {
        if (!o.data.empty() && !fs::is_directory(o.data, dataError)) return badArguments("--data '" + o.data + "': is not a folder");
        return playReplay(o.replay, o.data.empty() ? qb::shippedDataFolder() : fs::path(o.data), hooks, out, err);
    }

    std::optional<WallClock> clock;
    if (o.clock.empty()) {
        clock.emplace();
    } else {
        WallClockStart start = WallClock::startingAtLocal(o.clock);
        if (!start.clock) return badArguments("--clock '" + qb::excerpt(o.clock) + "': " + start.error);
        clock = start.clock;
        if (!clockInRange(*clock))
            return badArguments("--clock '" + qb::excerpt(o.clock) + "': not from " + kEarliestClock + " to " + kLatestClock);
    }
    std::error_code ec;
    // An empty option means the default and is not checked. A prefs path that does not exist yet
    // passes, since only a folder is refused.
    if (!o.data.empty() && !fs::is_directory(o.data, ec)) return badArguments("--data '" + o.data + "': is not a folder");
    if (!o.prefs.empty() && fs::is_directory(o.prefs, ec))
        return badArguments("--prefs '" + o.prefs + "': is a folder, not a store file");

    // A script file is checked whole before anything runs; standard input is read and run a
    // line at a time as it arrives, so that a program can answer each dump.
    const bool piped = o.script == "-";
    const std::string scriptName = piped ? "<stdin>" : o.script;
    std::string error;
    ScriptParse script;
    if (!piped) {
        std::optional<std::string> text = readScriptFile(o.script, error);
        if (!text) return badArguments(error);
        script = parseScript(*text);
        if (!script.errors.empty()) {
            for (const ScriptError& e : script.errors) err << formatError(scriptName, e) << '\n';
            return kExitScriptError;
        }
    }

    // Made at the first command, so that a bad script leaves no folder behind.
    std::unique_ptr<HomeFolder> home;
    // The driver (and the engine with its store) ends before the home folder goes.
    std::unique_ptr<Driver> driver;
    // On failure `driver` stays null, also when its constructor throws, since the assignment never
    // happens. `home` must be open first: its path goes into the context and, without a prefs
    // option, holds prefs.sqlite.
    auto start = [&]() -> int {
        home = HomeFolder::open(o.home, error);
        if (!home) return badArguments(error);
        DriverContext context;
        context.home = home->path();
        context.data = o.data.empty() ? qb::shippedDataFolder() : fs::path(o.data);
        context.prefsFile = o.prefs.empty() ? home->path() / "prefs.sqlite" : fs::path(o.prefs);
        context.fps = o.fps;
        context.seed = o.seed;
        try {
            driver = std::make_unique<Driver>(context, *clock, hooks, out);
        } catch (const std::exception& e) {
            err << "quorbel-sim: the game's setup stopped by an exception: " << e.what() << '\n';
            return kExitScriptError;
        }
        return kExitDone;
    };
    // Runs one command, starting the driver first when it is the first.
    auto run = [&](const Command& c) -> int {
        if (!driver)
            if (const int status = start(); status != kExitDone) return status;
        if (auto e = driver->run(c)) {
            err << formatError(scriptName, *e) << '\n';
            return kExitScriptError;
        }
        return kExitDone;
    };

    int status = kExitDone;
    if (!piped) {
        // A file with no commands still starts the driver, so a home folder that cannot be opened
        // is reported; piped input with no command never starts it.
        if (script.commands.empty()) status = start();
        for (const Command& c : script.commands)
            if ((status = run(c)) != kExitDone) break;
    } else {
        std::string line;
        int lineNo = 0;
        while (status == kExitDone && std::getline(in, line)) {
            LineRead r = readScriptLine(line, ++lineNo);
            if (r.error) {
                err << formatError(scriptName, *r.error) << '\n';
                status = kExitScriptError;
            } else if (r.command) {
                status = run(*r.command);
            }
        }
        // Plain end of input sets eof and fail but not bad, so only a real read error lands here;
        // an earlier failure keeps its own status.
        if (status == kExitDone && in.bad()) {
            err << "quorbel-sim: reading standard input failed after line " << lineNo << '\n';
            status = kExitBadArguments;
        }
    }
    // Ended before the flush, so that anything written to `out` while it ends is flushed too.
    driver.reset();
    out.flush();
    return status;
}

}  // namespace qb::sim
