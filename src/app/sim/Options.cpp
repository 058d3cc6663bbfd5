/*
 * Turns the driver's argument words into an Options value or one error text, and holds the usage,
 * help and version texts. parseOptions walks the words once from left to right, noting which
 * options it has seen, and stops at the first bad word. Rules that join several options wait until
 * the walk is over, because the words may come in any order. On an error the options read so far
 * are returned as well, so a caller must look at the error first.
 */
#include "app/sim/Options.h"

#include <set>

#include "app/sim/Numbers.h"
#include "platform/core/JsonText.h"

namespace qb::sim {

const char* usageLine() {
    return "usage: quorbel-sim [--seed N] [--fps F] [--home DIR] [--prefs FILE] [--data DIR] "
           "[--clock ISO] SCRIPT|-\n       quorbel-sim [--data DIR] --replay FILE";
}

std::string helpText() {
    return std::string(usageLine()) +
           "\n\nPlays Quorbel from a script, headless, at a fixed frame rate and seed; `dump` prints the\n"
           "state as one line of JSON. A script of - is read from standard input, a line at a time.\n\n"
           "  --seed N       the random generator's seed (default 1)\n"
           "  --fps F        frames per second of simulated time (default 60)\n"
           "  --home DIR     the user's data folder (default: a fresh temporary one)\n"
           "  --prefs FILE   the preferences store to use instead of the home folder's\n"
           "  --data DIR     the authored data folder (default: the built-in one)\n"
           "  --clock ISO    the wall clock's local start, e.g. 2026-03-01T09:30:00 (default: now)\n"
           "  --replay FILE  play back a match the game's window recorded, then dump the end\n"
           "  --help         this text\n"
           "  --version      the program's version\n\n"
           "Exit status: 0 done, 1 script error (the message names the line), 2 bad arguments.";
}

std::string versionLine() { return std::string("quorbel-sim (") + QB_PRODUCT_NAME + ") " + QB_VERSION; }

OptionsParse parseOptions(const std::vector<std::string>& args) {
    OptionsParse out;
    Options& o = out.options;
    std::set<std::string> seen;
    bool haveScript = false;
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Neither --help nor --version ends the walk: `--help --bogus` is still an error, while
        // `--help` alone passes, since the return after the loop comes before the check for a
        // missing script.
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--version") {
            o.version = true;
            continue;
        }
        // A lone - has size 1, so it skips this branch and is stored as the script name.
        if (a.size() > 1 && a[0] == '-') {
            static const std::set<std::string> known{"--seed", "--fps", "--home", "--prefs", "--data", "--clock", "--replay"};
            if (!known.count(a)) return fail("unknown option '" + qb::excerpt(a) + "'");
            if (!seen.insert(a).second) return fail("option " + a + " given twice");
            if (i + 1 >= args.size()) return fail("option " + a + " needs a value");
            // The next word is the value whatever it looks like: `--home --data` sets home to
            // "--data". Moving i on keeps the loop from reading the value again as an option.
            const std::string& v = args[++i];
            if (a == "--seed") {
                auto n = parseUnsigned64(v);
                if (!n) return fail("--seed '" + qb::excerpt(v) + "': not a whole number from 0 to 18446744073709551615");
                o.seed = *n;
            } else if (a == "--fps") {
                auto f = parseNumber(v);
                // The message spells out kMinFps and kMaxFps in digits, so changing either limit
                // means changing this text too.
                if (!f || !(*f >= kMinFps && *f <= kMaxFps)) return fail("--fps '" + qb::excerpt(v) + "': not a number from 0.001 to 1000000");
                o.fps = *f;
            } else {
                if (v.empty()) return fail("option " + a + " needs a value");
                if (a == "--home") o.home = v;
                else if (a == "--prefs") o.prefs = v;
                else if (a == "--data") o.data = v;
                else if (a == "--replay") o.replay = v;
                else o.clock = v;
            }
            continue;
        }
        if (haveScript) return fail("more than one script given ('" + o.script + "' and '" + a + "')");
        if (a.empty()) return fail("the script name is empty");
        o.script = a;
        haveScript = true;
    }
    if (o.help || o.version) return out;
    if (!o.replay.empty()) {
        if (haveScript) return fail("--replay plays a recording, not a script ('" + o.script + "')");
        // The set of seen options is asked, not the values, because `--fps 60` equals the default
        // and could not be told from no option at all. --data is not listed, so it may go with a
        // replay.
        for (const char* only : {"--seed", "--fps", "--home", "--prefs", "--clock"})
            if (seen.count(only)) return fail(std::string(only) + " cannot be given with --replay (the recording has its own)");
        return out;
    }
    if (!haveScript) return fail("no script given (a file, or - for standard input)");
    return out;
}

}  // namespace qb::sim
