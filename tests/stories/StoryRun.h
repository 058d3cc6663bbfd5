#pragma once
// Plays one story of the game through the scripted driver, in this process (the shared run
// harness, tests/support/SimRun.h), and keeps every
// dump it printed: the matches and the level flow, and what dresses a level and surrounds the
// match (pickups, zones, the shop, the settings, the ads and the reminders).
//
// Recipe:
//   Script s;
//   s.boot().to(60).press("Hide").dumpEach(61, 65).to(500).dump();
//   Story story = play(s, "hide");                      // levels from tests/stories/levels/hide/
//   const json& d = story.at(61);                       // the dump taken at frame 61
//   const json* won = story.first([](const json& d) { return d["hud"]["completionShown"]; });
//
//   Device phone;                                       // one home folder for several app starts
//   play(first, Launch("two").home(phone.path()).clock("2026-03-01T09:30:00"));
//   play(second, Launch("two").home(phone.path()).clock("2026-03-01T18:00:00"));
//
// The script counts frames itself: `to(N)` runs frames until the driver's frame count is N, so
// a story names the frames it checks in absolute numbers (boot runs no frame; the tap of a
// `press` is taken in the next frame; `ad`, `app` and `clock` commands act between frames,
// after the frame last run). Each run gets a fresh temporary data folder holding the story's
// own level files; its home folder is a fresh temporary one unless a Device's is given. Unless
// the Launch says otherwise a run uses seed 1, 60 frames per second and the wall clock's now.
// Every play() is one app start (the driver puts the app-open ad manager back to its first
// state).
//
// Besides the driver's fields every dump carries
//   "loading": the scene loader's loading screen as the player sees it ({"screen": bool,
//              "items": bool, "bar": bool, "fill": float}), absent before the boot scene exists;
//   "network": what the simulated ad services have on screen ({"appOpenOnScreen": bool,
//              "rewardedOnScreen": bool, "rewardedShows": int}), so a story can tell that an ad
//              was asked to show before any report about it.
//
// Limits: a script error fails the test (its message is reported) and gives the dumps printed
// before it. Reading a field that a dump lacks through a const json stops the test program
// (nlohmann asserts): test `contains` first for fields that may be absent (before `boot`).
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/SimRun.h"
#include "app/sim/DriverHooks.h"

namespace stories {

using nlohmann::json;

class Script {
public:
    Script& boot() { return line("boot"); }
    Script& press(const std::string& control) { return line("press " + control); }
    Script& press(const std::string& control, int number) { return press(control + " " + std::to_string(number)); }
    Script& place(const std::string& what, float x, float z);
    Script& setInt(const std::string& key, int value);
    // `ad KIND EVENT`: KIND is "rewarded" or "appopen", EVENT with its words ("load-failed 204").
    Script& ad(const std::string& kind, const std::string& event) { return line("ad " + kind + " " + event); }
    Script& appPause() { return line("app pause"); }
    Script& appResume() { return line("app resume"); }
    Script& clockAdvance(long seconds) { return line("clock advance " + std::to_string(seconds)); }
    Script& pointerDown(float x, float y);
    Script& pointerMove(float x, float y);
    Script& pointerUp() { return line("pointer up"); }
    // A finger on screen pixels X Y for one frame, routed as a real one (`tap X Y`).
    Script& tap(float x, float y);
    Script& dump() { return line("dump"); }
    // Runs frames until the frame count is `frame` (a frame already passed is a test error).
    Script& to(long frame);
    // Runs to `from`, then dumps at every frame from `from` to `last`, both included.
    Script& dumpEach(long from, long last);
    // Runs to `from`, then dumps at `from`, every `step` frames after it, and at `last`.
    Script& dumpEvery(long from, long last, long step);
    Script& line(const std::string& command);

    long frame() const { return frame_; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    long frame_ = 0;
};

struct Story {
    int status = -1;            // the driver's exit status
    std::string errors;         // its standard error
    std::vector<json> dumps;    // in the order printed

    // The last dump taken at `frame`; a missing one fails the test and gives an empty object.
    const json& at(long frame) const;
    // The first dump for which `test` holds, or nullptr.
    const json* first(const std::function<bool(const json&)>& test) const;
    // The frame of the first dump for which `test` holds, or -1.
    long firstFrame(const std::function<bool(const json&)>& test) const;
};

// A fresh temporary folder, removed with all in it when this object goes.
using TempFolder = test_support::TempFolder;

// A home folder that outlives several runs: one device on which the app starts again.
using Device = TempFolder;

// How one app start is made: `Launch("two").fps(10).home(phone.path()).clock("2026-03-01T09:30:00")`.
struct Launch {
    explicit Launch(std::string levelFolder) : levels(std::move(levelFolder)) {}
    Launch& seed(int n) { seedNumber = n; return *this; }
    Launch& fps(double f) { framesPerSecond = f; return *this; }
    Launch& home(std::filesystem::path folder) { homeFolder = std::move(folder); return *this; }
    Launch& clock(std::string start) { clockStart = std::move(start); return *this; }
    // Every cue of our own switched off (the data folder gets a cues.json saying so), for the
    // stories that pin the match's own screens.
    Launch& cuesOff() { withoutCues = true; return *this; }
    // A part of every dump of the story's own, after the usual ones.
    Launch& section(std::string name, qb::sim::DriverHooks::DumpSection s) {
        sections.emplace_back(std::move(name), std::move(s));
        return *this;
    }

    std::string levels;                 // the folder under tests/stories/levels/ (Level1.json, ...)
    int seedNumber = 1;
    double framesPerSecond = 60;
    std::filesystem::path homeFolder;   // empty: a fresh temporary one
    std::string clockStart;             // the wall clock's local start; empty: now
    bool withoutCues = false;
    std::vector<std::pair<std::string, qb::sim::DriverHooks::DumpSection>> sections;
};

Story play(const Script& script, const Launch& launch);

// Plays `script` on the levels of tests/stories/levels/`levels`/ with this seed.
inline Story play(const Script& script, const std::string& levels, int seed = 1) {
    return play(script, Launch(levels).seed(seed));
}

// The index (among the crowd's agents) of the agent that the controlled agent replaces in a
// Hide match on these levels with this seed: the set-up's random draw is the same in every run.
int replacedAgent(const std::string& levels, int seed = 1);

// The frame in which the tap of a `press` at the end of `script` is taken.
inline long tapFrame(const Script& script) { return script.frame() + 1; }

// The analytics events of a dump, as "status name score" lines.
std::vector<std::string> events(const json& dump);

// How many lines of the dump's log are exactly `line`.
int logCount(const json& dump, const std::string& line);

}  // namespace stories
