#pragma once
// The state dump: one JSON object of what a script can check.
//
// Recipe: `out << dumpLine(buildDump(engine, hooks, booted)) << '\n';`
//
// The driver's own fields: frame, time (game time, s), timeScale, scenes (loaded, in load
// order), prefs (every stored key with its int or string value), analytics (the progression
// events of this run, the most recent 200 at most: the home's analytics.jsonl keeps all), log
// (every platform log line), openedUrls. A field whose service is not in the engine is left out. Then every dump section of the hooks adds its own; once the app
// has booted, each field the hooks require after boot is there, with its stand-in when no
// section wrote it.
//
// Limits: text that is not UTF-8 (a stored value of raw bytes) is written with U+FFFD in place
// of the broken bytes, so the line is always valid JSON.
#include <string>

#include "app/sim/DriverHooks.h"

namespace qb::sim {

DumpJson buildDump(Engine& engine, const DriverHooks& hooks, bool booted = false);
// One line, no spaces, no line breaks inside.
std::string dumpLine(const DumpJson& state);

}  // namespace qb::sim
