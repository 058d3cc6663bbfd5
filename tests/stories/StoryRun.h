#pragma once
// Plays one story of the game through the scripted driver, in this process, and keeps every
// dump it printed.
//
// Recipe:
//   Script s;
//   s.boot().to(60).press("Hide").dumpEach(61, 65).to(500).dump();
//   Story story = play(s, "hide");          // levels from tests/stories/levels/hide/
//   const json& d = story.at(61);           // the dump taken at frame 61
//   const json* won = story.first([](const json& d) { return d["hud"]["completionShown"]; });
//
// The script counts frames itself: `to(N)` runs frames until the driver's frame count is N,
// so a story names the frames it checks in absolute numbers (boot runs no frame; the tap of a
// `press` is taken in the next frame). Each run uses a fresh temporary data folder holding the
// story's own level files and a fresh temporary home folder, the seed given (default 1) and
// 60 frames per second.
//
// Besides the driver's fields every dump carries "loading": the scene loader's loading screen
// as the player sees it ({"screen": bool, "items": bool, "bar": bool, "fill": float}), absent
// before the boot scene exists.
//
// Limits: a script error fails the test (its message is reported) and gives the dumps printed
// before it.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stories {

using nlohmann::json;

class Script {
public:
    Script& boot() { return line("boot"); }
    Script& press(const std::string& control) { return line("press " + control); }
    Script& place(const std::string& what, float x, float z);
    Script& setInt(const std::string& key, int value);
    Script& dump() { return line("dump"); }
    // Runs frames until the frame count is `frame` (a frame already passed is a test error).
    Script& to(long frame);
    // Runs to `from`, then dumps at every frame from `from` to `last`, both included.
    Script& dumpEach(long from, long last);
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

// Plays `script` on the levels of tests/stories/levels/`levels`/ (Level1.json, ...).
Story play(const Script& script, const std::string& levels, int seed = 1);

// The index (among the crowd's agents) of the agent that the controlled agent replaces in a
// Hide match on these levels with this seed: the set-up's random draw is the same in every run.
int replacedAgent(const std::string& levels, int seed = 1);

// The frame in which the tap of a `press` at the end of `script` is taken.
inline long tapFrame(const Script& script) { return script.frame() + 1; }

// The analytics events of a dump, as "status name score" lines.
std::vector<std::string> events(const json& dump);

}  // namespace stories
