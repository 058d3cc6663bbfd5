#pragma once
// The driver's command line:
//   quorbel-sim [--seed N] [--fps F] [--home DIR] [--prefs FILE] [--data DIR] [--clock ISO] SCRIPT|-
//   quorbel-sim [--data DIR] --replay FILE     (plays back a match recorded by the game's window)
//   quorbel-sim --help | --version
//
// Recipe: `auto parsed = parseOptions(args); if (!parsed.error.empty()) { usage; exit 2 }`.
//
// Every option takes its value as the next argument and may be given once; options and the
// script may come in any order; exactly one script (a file, or "-" for standard input).
// Limits: this only reads the words; whether folders exist is checked when the driver starts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb::sim {

struct Options {
    uint64_t seed = 1;            // the shared random generator's seed
    double fps = 60.0;            // frames per second of simulated real time, [kMinFps, kMaxFps]
    std::string home;             // the user's data folder; empty: a fresh temporary one
    std::string prefs;            // the preferences store file; empty: <home>/prefs.sqlite
    std::string data;             // the authored data folder; empty: the built-in one
    std::string clock;            // the wall clock's local start "YYYY-MM-DDTHH:MM:SS"; empty: now
    std::string script;           // a script file, or "-" for standard input
    std::string replay;           // --replay FILE: a recorded match to play back instead of a script
    bool help = false;            // --help: print the usage and stop
    bool version = false;         // --version: print the version and stop
};

// Above this a frame would last under a thousand engine ticks; no game runs that fast.
inline constexpr double kMaxFps = 1'000'000.0;
// Below this a frame would last over 1000 s; much further down its length in engine ticks no
// longer fits a 64-bit count.
inline constexpr double kMinFps = 0.001;

struct OptionsParse {
    Options options;
    std::string error;  // empty when the words were good
};

OptionsParse parseOptions(const std::vector<std::string>& args);
const char* usageLine();
// The whole --help text, usage line first.
std::string helpText();
// "quorbel-sim (Quorbel) 0.1".
std::string versionLine();

}  // namespace qb::sim
