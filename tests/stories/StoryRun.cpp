/*
 * Turns a story into driver commands, runs them in this process and answers questions about the
 * resulting dumps. Script gathers the commands as text and keeps its own frame count. play()
 * prepares a data folder, adds the extra dump sections, runs the driver and copies its status,
 * errors and dumps into a Story. The lookups and the two log and event helpers then work on those
 * stored dumps, after the run is over.
 */
#include "StoryRun.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "app/sim/GameHooks.h"
#include "app/sim/SimMain.h"
#include "platform/services/SimulatedAppOpenAds.h"
#include "platform/services/SimulatedRewardedAds.h"
#include "screens/SceneController.h"

namespace stories {

namespace fs = std::filesystem;

// Every other builder ends up here. A "frames" command passed in directly isn't added to frame_,
// so a later to() would run too far; use to() to move on.
Script& Script::line(const std::string& command) {
    text_ += command;
    text_ += '\n';
    return *this;
}

// The stream writes 2.5f as "2.5", with at most six significant digits.
Script& Script::place(const std::string& what, float x, float z) {
    std::ostringstream s;
    s << "place " << what << ' ' << x << ' ' << z;
    return line(s.str());
}

Script& Script::pointerDown(float x, float y) {
    std::ostringstream s;
    s << "pointer down " << x << ' ' << y;
    return line(s.str());
}

Script& Script::pointerMove(float x, float y) {
    std::ostringstream s;
    s << "pointer move " << x << ' ' << y;
    return line(s.str());
}

Script& Script::tap(float x, float y) {
    std::ostringstream s;
    s << "tap " << x << ' ' << y;
    return line(s.str());
}

Script& Script::setInt(const std::string& key, int value) {
    return line("set-int " + key + " " + std::to_string(value));
}

// Works with the difference: at frame 60, to(62) writes "frames 2" and to(60) writes nothing.
// Going back fails the test but leaves script and count as they were.
Script& Script::to(long frame) {
    EXPECT_GE(frame, frame_) << "the script is already at frame " << frame_;
    if (frame > frame_) {
        line("frames " + std::to_string(frame - frame_));
        frame_ = frame;
    }
    return *this;
}

// From frame 60, dumpEach(61, 65) gives five dumps. If `last` lies before `from`, the one dump at
// `from` is still made.
Script& Script::dumpEach(long from, long last) {
    to(from);
    dump();
    while (frame_ < last) to(frame_ + 1).dump();
    return *this;
}

// The step is cut at `last`: dumpEvery(10, 25, 10) dumps at 10, 20 and 25. `step` must be above
// zero, or frame_ would never reach `last` and the loop would not end.
Script& Script::dumpEvery(long from, long last, long step) {
    to(from);
    dump();
    while (frame_ < last) to(std::min(frame_ + step, last)).dump();
    return *this;
}

const json& Story::at(long frame) const {
    // Searches from the back because one frame can be dumped several times, with commands acting
    // in between; the latest state wins.
    for (auto d = dumps.rbegin(); d != dumps.rend(); ++d)
        if ((*d)["frame"] == frame) return *d;
    ADD_FAILURE() << "no dump at frame " << frame;
    // Reading a field of null throws, which fails the test instead of reading past the end.
    static const json none;
    // Static, so the returned reference stays valid after the call.
    return none;
}

// The pointer leads into `dumps`, so it is good only while the Story lives and its list is
// unchanged.
const json* Story::first(const std::function<bool(const json&)>& test) const {
    for (const json& d : dumps)
        if (test(d)) return &d;
    return nullptr;
}

long Story::firstFrame(const std::function<bool(const json&)>& test) const {
    const json* d = first(test);
    return d ? (*d)["frame"].get<long>() : -1;
}

namespace {

// What the player sees of the scene loader: its loading screen, items and bar.
void dumpLoading(qb::Engine&, qb::sim::DumpJson& state) {
    SceneController* loader = SceneController::Instance.get();
    if (!loader) return;
    const qb::UIImage* screen = loader->LoadingScreen.get();
    const qb::UIImage* bar = loader->LoadingBar.get();
    const qb::GameObject* items = loader->LoadingItems.get();
    // A missing part reads as not shown, and a missing bar as fill 0, so all four fields are there
    // whenever the loader exists.
    state["loading"] = {{"screen", screen && screen->enabled()},
                        {"items", items && items->activeSelf()},
                        {"bar", bar && bar->enabled()},
                        {"fill", qb::sim::floatForJson(bar ? bar->fillAmount : 0.0f)}};
}

// What the simulated networks have on screen, which the game's own fields only learn from a
// later report.
void dumpNetwork(qb::Engine& e, qb::sim::DumpJson& state) {
    // A service that isn't found leaves its fields out, so a missing field differs from false.
    qb::sim::DumpJson network;
    if (auto* open = qb::findSimulatedAppOpenAds(e)) network["appOpenOnScreen"] = open->isAdOnScreen();
    if (auto* rewarded = qb::findSimulatedRewardedAds(e)) {
        network["rewardedOnScreen"] = rewarded->isAdOnScreen();
        network["rewardedShows"] = rewarded->showRequests();
    }
    state["network"] = network;
}

// Gives 60 as "60", where std::to_string would give "60.000000".
std::string number(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

const char* const kCuesOff = R"({"cues": {
  "edgeMarkers": {"on": false, "nearest": 3.0, "farthest": 25.0},
  "reach": {"on": false},
  "proximity": {"on": false, "radius": 5.0, "fastest": 0.3, "slowest": 1.4},
  "footprints": {"on": false}
}})";

}  // namespace

Story play(const Script& script, const Launch& launch) {
    // Declared first so that the folder outlasts the run; the dumps are in the Story before it is
    // removed on return.
    const TempFolder data;
    fs::create_directory(data.path() / "levels");
    // A misspelled level folder makes the directory iterator throw, so the driver isn't started at
    // all.
    const fs::path source = fs::path(QB_TEST_DIR) / "levels" / launch.levels;
    for (const auto& file : fs::directory_iterator(source))
        if (file.path().extension() == ".json")
            fs::copy_file(file.path(), data.path() / "levels" / file.path().filename());
    if (launch.withoutCues) data.write("cues.json", kCuesOff);

    qb::sim::DriverHooks hooks;
    qb::sim::registerGameDriverHooks(hooks);
    hooks.addDumpSection("loading", dumpLoading);
    hooks.addDumpSection("network", dumpNetwork);
    for (const auto& [name, section] : launch.sections) hooks.addDumpSection(name, section);

    std::vector<std::string> args{"--seed", std::to_string(launch.seedNumber), "--fps",
                                  number(launch.framesPerSecond), "--data", data.path().string()};
    // Passed only when set, which leaves the driver's own defaults in force otherwise.
    if (!launch.homeFolder.empty()) args.insert(args.end(), {"--home", launch.homeFolder.string()});
    if (!launch.clockStart.empty()) args.insert(args.end(), {"--clock", launch.clockStart});
    args.push_back("-");

    const test_support::SimRun run = test_support::runSimHere(args, hooks, script.text());
    Story story;
    story.status = run.status;
    story.errors = run.err;
    // Expectations don't stop the function, so a failed run still hands back the dumps it printed.
    EXPECT_EQ(story.status, qb::sim::kExitDone) << story.errors;
    // Any text on standard error fails the story, even when the exit status is fine.
    EXPECT_EQ(story.errors, "") << "the levels of " << launch.levels << " must all be read";
    story.dumps = run.dumps();
    return story;
}

// Finds out by playing: the tap after frame 60 is taken in frame 61, and the dump at 62 shows the
// first inactive agent, whose index is returned. The result is -1 if there is no dump or all
// agents are active.
int replacedAgent(const std::string& levels, int seed) {
    Script s;
    s.boot().to(60).press("Hide").to(62).dump();
    const Story story = play(s, levels, seed);
    if (story.dumps.empty()) return -1;
    const json& agents = story.dumps.back()["characters"]["agents"];
    for (size_t i = 0; i < agents.size(); ++i)
        if (!agents[i]["active"].get<bool>()) return static_cast<int>(i);
    ADD_FAILURE() << "no agent gave its place to the controlled agent";
    return -1;
}

// A dump without the analytics section gives an empty list and no failure.
std::vector<std::string> events(const json& dump) {
    std::vector<std::string> out;
    if (!dump.contains("analytics")) return out;
    for (const json& e : dump["analytics"])
        out.push_back(e["status"].get<std::string>() + " " + e["name"].get<std::string>() + " " +
                      std::to_string(e["score"].get<int>()));
    return out;
}

// Compares whole entries, so a longer line containing `line` doesn't count. Unlike events(), it
// expects its section to be present.
int logCount(const json& dump, const std::string& line) {
    int n = 0;
    for (const json& l : dump["log"])
        if (l == line) ++n;
    return n;
}

}  // namespace stories
