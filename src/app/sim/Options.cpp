#include "app/sim/Options.h"

#include <set>

#include "app/sim/Numbers.h"

namespace qb::sim {

const char* usageLine() {
    return "usage: quorbel-sim [--seed N] [--fps F] [--home DIR] [--prefs FILE] [--data DIR] "
           "[--clock ISO] SCRIPT|-";
}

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
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a.size() > 1 && a[0] == '-') {
            static const std::set<std::string> known{"--seed", "--fps", "--home", "--prefs", "--data", "--clock"};
            if (!known.count(a)) return fail("unknown option '" + a + "'");
            if (!seen.insert(a).second) return fail("option " + a + " given twice");
            if (i + 1 >= args.size()) return fail("option " + a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--seed") {
                auto n = parseUnsigned64(v);
                if (!n) return fail("--seed '" + v + "': not a whole number from 0 to 18446744073709551615");
                o.seed = *n;
            } else if (a == "--fps") {
                auto f = parseNumber(v);
                if (!f || !(*f >= kMinFps && *f <= kMaxFps)) return fail("--fps '" + v + "': not a number from 0.001 to 1000000");
                o.fps = *f;
            } else {
                if (v.empty()) return fail("option " + a + " needs a value");
                if (a == "--home") o.home = v;
                else if (a == "--prefs") o.prefs = v;
                else if (a == "--data") o.data = v;
                else o.clock = v;
            }
            continue;
        }
        if (haveScript) return fail("more than one script given ('" + o.script + "' and '" + a + "')");
        if (a.empty()) return fail("the script name is empty");
        o.script = a;
        haveScript = true;
    }
    if (!haveScript && !o.help) return fail("no script given (a file, or - for standard input)");
    return out;
}

}  // namespace qb::sim
