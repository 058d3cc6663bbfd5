// quorbel-balance: plays every level in both functions with bot players, many seeds, across the
// machine's cores, and writes what they won (JSON, CSV and a chart). See app/balance/Sweep.h.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/balance/BotMatch.h"
#include "app/balance/Report.h"
#include "app/balance/Sweep.h"
#include "platform/core/DataFolder.h"
#include "content/LevelFile.h"

namespace {

namespace fs = std::filesystem;
using namespace balance;

constexpr const char* kUsage =
    "usage: quorbel-balance [--data DIR] [--out DIR] [--seeds N] [--jobs N] [--levels A-B|N,...]\n"
    "                       [--strategies idle,watch,flee,crowd,read,route,nearest] [--functions Hide,Seek]\n"
    "       quorbel-balance --script LEVEL FUNCTION STRATEGY SEED   (print the driver script of one match)";

// Returns the exit code, so callers can write `return bad(...)`; 2 means wrong usage or input,
// while 1 is kept for runs that went wrong later.
int bad(const std::string& message) {
    std::cerr << "quorbel-balance: " << message << '\n' << kUsage << '\n';
    return 2;
}

// Accepts digits only, so signs, spaces and decimals are refused. At most nine digits means at
// most 999999999, which fits an int, so stoi cannot throw. `out` is also written when the number
// is outside the range, so use it only after a true result.
bool wholeNumber(const std::string& text, int low, int high, int& out) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(text);
    return out >= low && out <= high;
}

// An empty text gives no parts and a trailing separator adds none, but "a,,b" gives an empty
// middle part, which the callers then refuse as a number or a name.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream s(text);
    for (std::string part; std::getline(s, part, by);) parts.push_back(part);
    return parts;
}

// "3", "1-5" or "1,4,9"; empty text: every level.
bool levelList(const std::string& text, int last, std::vector<int>& out) {
    for (const std::string& part : split(text, ',')) {
        const size_t dash = part.find('-');
        int a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!wholeNumber(part, 1, last, a)) return false;
            out.push_back(a);
        } else {
            // The first number is the lower limit of the second, so "5-2" is refused, as are "-3"
            // and "4-", where one side is empty.
            if (!wholeNumber(part.substr(0, dash), 1, last, a) || !wholeNumber(part.substr(dash + 1), a, last, b))
                return false;
            // "2-4" adds 2, 3 and 4. Numbers named twice are kept twice, and planSweep then plans
            // their matches twice.
            for (int n = a; n <= b; ++n) out.push_back(n);
        }
    }
    return !out.empty();
}

}  // namespace

// Reads all options before touching any file, then either plays one match for --script or runs the
// sweep and writes its tables. Exit code 0 is success, 1 a failed match or write, 2 a bad request.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    fs::path data = qb::shippedDataFolder(), outDir = ".";
    int seeds = 20;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower limit of 1.
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    std::string levelsText, strategiesText = "idle,watch,flee,crowd,read,route,nearest", functionsText = "Hide,Seek";
    std::vector<std::string> scriptArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it. At the end of the list it returns false,
        // so the option falls through the whole chain to the error at the bottom.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage << '\n';
            return 0;
        } else if (a == "--version") {
            std::cout << "quorbel-balance " << QB_VERSION << '\n';
            return 0;
        } else if (a == "--data" && value(v)) {
            data = v;
        } else if (a == "--out" && value(v)) {
            outDir = v;
        } else if (a == "--seeds" && value(v)) {
            if (!wholeNumber(v, 1, 100000, seeds)) return bad("--seeds '" + v + "': a whole number from 1 to 100000");
        } else if (a == "--jobs" && value(v)) {
            if (!wholeNumber(v, 1, 1024, jobs)) return bad("--jobs '" + v + "': a whole number from 1 to 1024");
        } else if (a == "--levels" && value(v)) {
            levelsText = v;
        } else if (a == "--strategies" && value(v)) {
            strategiesText = v;
        } else if (a == "--functions" && value(v)) {
            functionsText = v;
        } else if (a == "--script" && i + 4 < args.size()) {
            // Takes the four arguments after --script: with it at index 0, those at 1 to 4, and
            // the loop goes on at 5.
            scriptArgs.assign(args.begin() + long(i) + 1, args.begin() + long(i) + 5);
            i += 4;
        } else {
            return bad("'" + a + "': unknown option or a value is missing");
        }
    }

    const LevelSet set = loadLevelSet(data / "levels");
    if (set.levels.empty()) return bad("no level could be read from '" + (data / "levels").string() + "': " + set.error);
    // Some levels were read, so the trouble is only a warning and the run goes on with those.
    if (!set.error.empty()) std::cerr << "quorbel-balance: " << set.error << '\n';
    const int last = int(set.levels.size());

    // This branch returns before the output folder is made, so printing a script leaves no files
    // behind.
    if (!scriptArgs.empty()) {
        MatchSetup m;
        int seed = 0;
        const auto f = functionNamed(scriptArgs[1]);
        const auto s = strategyNamed(scriptArgs[2]);
        if (!wholeNumber(scriptArgs[0], 1, last, m.level)) return bad("--script: level '" + scriptArgs[0] + "' is not 1 to " + std::to_string(last));
        if (!f) return bad("--script: function '" + scriptArgs[1] + "' is not Hide or Seek");
        // `s` and `f` are tested before they are dereferenced; the line above has already returned
        // for an unknown function.
        if (!s || !playsIn(*s, *f)) return bad("--script: strategy '" + scriptArgs[2] + "' does not play " + scriptArgs[1]);
        if (!wholeNumber(scriptArgs[3], 1, 1000000000, seed)) return bad("--script: seed '" + scriptArgs[3] + "' is not a whole number above 0");
        m.function = *f;
        m.strategy = *s;
        m.seed = uint64_t(seed);
        std::string script;
        const MatchResult r = playMatch(m, data, set.levels[size_t(m.level - 1)], &script);
        // The result goes into lines starting with '#', above the script, so both can be sent to
        // one file.
        std::cout << "# quorbel-sim --seed " << seed << " --data " << data.string() << " SCRIPT\n"
                  << "# " << (r.won ? "won" : r.ended ? "lost" : "undecided") << " after " << r.length << " s, "
                  << r.catches << " catches, " << r.gold << " gold\n"
                  << script;
        // A lost or undecided match still counts as success here; only an error in playing it
        // gives 1.
        return r.error.empty() ? 0 : 1;
    }

    std::vector<int> levelNumbers;
    // Without --levels the list stays empty, which planSweep reads as every level.
    if (!levelsText.empty() && !levelList(levelsText, last, levelNumbers))
        return bad("--levels '" + levelsText + "': level numbers from 1 to " + std::to_string(last) + " (3, 1-5 or 1,4,9)");
    std::vector<Strategy> strategies;
    for (const std::string& s : split(strategiesText, ',')) {
        const auto st = strategyNamed(s);
        if (!st) return bad("--strategies: '" + s + "' is not idle, watch, flee, crowd, read, route or nearest");
        strategies.push_back(*st);
    }
    std::vector<Function> functions;
    for (const std::string& s : split(functionsText, ',')) {
        const auto fn = functionNamed(s);
        if (!fn) return bad("--functions: '" + s + "' is not Hide or Seek");
        functions.push_back(*fn);
    }
    // The outcome is judged by the check below, so a folder that already exists is fine. Doing
    // this before the sweep makes a wrong path fail at once and not after all the matches.
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir, ec)) return bad("--out '" + outDir.string() + "': is not a folder and cannot be made");

    const SweepPlan plan = planSweep(set.levels, levelNumbers, strategies, functions, seeds);
    // Each name may be valid and the plan still empty, when playsIn turns down every pair of
    // strategy and function.
    if (plan.matches.empty()) return bad("no match to play: no strategy plays the functions asked for");
    const std::vector<MatchResult> results = runSweep(plan, data, set.levels, jobs, std::cerr);
    const std::vector<Row> rows = summarise(results);

    std::string error;
    // The first write that fails skips the ones after it; files written before it stay.
    if (!writeJson(rows, results, outDir / "balance.json", error) || !writeCsv(rows, outDir / "balance.csv", error) ||
        !writeChart(rows, outDir / "balance.svg", error) ||
        !writeMarkdown(rows, seeds, outDir / "balance-table.md", error)) {
        std::cerr << "quorbel-balance: " << error << '\n';
        return 1;
    }
    int errors = 0;
    for (const MatchResult& r : results)
        if (!r.error.empty()) {
            // Counts every failed match but prints only the first five, so a broken level does not
            // flood the terminal.
            if (errors++ < 5)
                std::cerr << "quorbel-balance: level " << r.setup.level << ' ' << name(r.setup.function) << ' '
                          << name(r.setup.strategy) << " seed " << r.setup.seed << ": " << r.error << '\n';
        }
    std::cout << "level  function  strategy  win%   median s  catches  gold\n";
    for (const Row& r : rows) {
        char line[128];
        // The widths follow the header line above. The win rate is a fraction, so 0.25 is printed
        // as 25%.
        std::snprintf(line, sizeof line, "%5d  %-8s  %-8s  %4.0f%%  %8.1f  %7.2f  %4.2f\n", r.level, name(r.function),
                      name(r.strategy), r.winRate * 100, r.medianLength, r.meanCatches, r.meanGold);
        std::cout << line;
    }
    std::cout << "tables: " << (outDir / "balance.json").string() << ", " << (outDir / "balance.csv").string()
              << "; chart: " << (outDir / "balance.svg").string() << '\n';
    // The tables are written even when matches failed; the exit code tells a calling script that
    // they are incomplete.
    return errors ? 1 : 0;
}
