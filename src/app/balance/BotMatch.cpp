/*
 * Plays one match by sending script lines to a driver and reading the game back as JSON dumps.
 * Each turn of the loop in playMatch takes a dump, updates the tension figures, tests for a
 * decision or the cut-off, builds the bot's View, turns its Steer into pointer commands and lets
 * kBotFrames frames pass. Session stands between that loop and the driver, running each line and
 * recording it for the replay script. The first line that fails leaves an error in the Session,
 * after which further lines are refused and the loop ends at its next dump.
 */
#include "app/balance/BotMatch.h"

#include <cmath>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/balance/Senses.h"
#include "app/sim/Driver.h"
#include "app/sim/DriverHooks.h"
#include "app/sim/GameHooks.h"
#include "app/sim/HomeFolder.h"
#include "app/sim/Script.h"
#include "platform/services/WallClock.h"

namespace balance {
namespace {

using nlohmann::json;

constexpr int kScreenW = 1080, kScreenH = 1920;
// The finger goes down at (540, 960), and a unit direction is scaled to a drag of 180 pixels from
// there.
constexpr float kAnchorX = kScreenW / 2.0f, kAnchorY = kScreenH / 2.0f;
// Past the full-throttle length (an eighth of the width), so every drag runs at full speed.
constexpr float kDragLength = kScreenW / 6.0f;
// One second at the 60 frames per second set in playMatch, run between the boot and the press that
// picks the function.
constexpr long kBootFrames = 60;

// The hooks are registered once, on the first call, and the same object then serves the Session of
// every later match in the process.
qb::sim::DriverHooks& gameHooks() {
    static qb::sim::DriverHooks hooks = [] {
        qb::sim::DriverHooks h;
        qb::sim::registerGameDriverHooks(h);
        return h;
    }();
    return hooks;
}

// A character that is not an object comes back as the default Body, which is inactive, so callers
// need no separate test for a missing one. An object must have a position of at least three
// numbers; entries 0 and 2 become the ground position and the height is dropped.
Body body(const json& ch) {
    Body b;
    if (!ch.is_object()) return b;
    b.active = ch.value("active", false);
    b.caged = ch.value("caged", false);
    const json& p = ch["position"];
    b.position = {p[0].get<float>(), p[2].get<float>()};
    return b;
}

// The match's decision as its analytics show it: 1 won, -1 lost, 0 not yet.
int decision(const json& dump) {
    // The first entry that says "complete" or "fail" settles the answer; entries with another
    // status are passed over.
    for (const json& e : dump["analytics"]) {
        const std::string status = e.value("status", "");
        if (status == "complete") return 1;
        if (status == "fail") return -1;
    }
    return 0;
}

// The countdown's seconds left as the HUD shows them ("MM : SS"); -1 when it shows none.
double countdownLeft(const json& dump) {
    const std::string text = dump["hud"].value("time", "");
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return -1;
    try {
        // "01 : 25" splits into "01 " and " 25"; stoi skips leading blanks and stops at trailing
        // ones, so the result is 1 * 60 + 25 = 85.
        return std::stoi(text.substr(0, colon)) * 60.0 + std::stoi(text.substr(colon + 1));
    } catch (const std::exception&) {
        // stoi throws on text without digits and on numbers out of range; both read as no
        // countdown.
        return -1;
    }
}

bool started(const json& dump) {
    for (const json& e : dump["analytics"])
        if (e.value("status", "") == "start") return true;
    return false;
}

// Runs script lines through the driver and keeps them, with runs of frames folded together.
class Session {
public:
    Session(const qb::sim::DriverContext& context, const qb::WallClock& clock, std::string* script)
        : driver_(context, clock, gameHooks(), out_), script_(script) {}

    // Returns false without reaching the driver once an error is held, so callers may send several
    // lines and check error() afterwards. A line is recorded before it is parsed and run, so the
    // script also holds the line that failed.
    bool run(const std::string& line) {
        if (!error_.empty()) return false;
        if (line.rfind("frames ", 0) == 0) {
            pendingFrames_ += std::stoll(line.substr(7));
        } else {
            flushFrames();
            if (script_) *script_ += line + "\n";
        }
        qb::sim::ScriptParse parsed = qb::sim::parseScript(line);
        if (!parsed.errors.empty()) {
            error_ = line + ": " + parsed.errors.front().message;
            return false;
        }
        for (const qb::sim::Command& c : parsed.commands)
            if (auto e = driver_.run(c)) {
                error_ = line + ": " + e->message;
                return false;
            }
        return true;
    }

    // The buffer is emptied first so that it holds this dump's output alone. Parsing runs with
    // exceptions off: bad text gives a discarded value, which fails the is_object() test in
    // playMatch and ends the loop.
    json dump() {
        out_.str("");
        if (!run("dump")) return json::object();
        return json::parse(out_.str(), nullptr, false);
    }

    void finish() { flushFrames(); }
    const std::string& error() const { return error_; }

private:
    // Called before another command is recorded, and at the end, so the frames keep their place in
    // the script. "frames 1" followed directly by "frames 6" is written as "frames 7".
    void flushFrames() {
        if (pendingFrames_ > 0 && script_) *script_ += "frames " + std::to_string(pendingFrames_) + "\n";
        pendingFrames_ = 0;
    }

    // Declared before driver_ because members are built in declaration order and the driver's
    // constructor is handed this stream.
    std::ostringstream out_;
    qb::sim::Driver driver_;
    std::string* script_;
    long long pendingFrames_ = 0;
    std::string error_;
};

// Rounds to a whole pixel. The driver gets the same rounded text as the script, so a replay steers
// to identical points.
std::string number(float v) {
    std::ostringstream s;
    s << std::lround(v);
    return s.str();
}

// How near the match came to being lost (Hide) or to running out (Seek), from the game's state.
// `released` keeps which seekers have been seen walking: one still waiting to go is no threat.
void measureTension(const json& d, bool hide, bool (&released)[2], MatchResult& result) {
    const json& chars = d["characters"];
    if (hide) {
        const Body me = body(chars["controlled"]);
        if (!me.active || me.caged) return;
        int i = 0;
        for (const char* who : {"autoplayer", "bigenemy"}) {
            const Body seeker = body(chars[who]);
            bool& gone = released[i++];
            // Once a seeker has been seen walking its flag stays set, so it still counts as a
            // threat when it later stands still.
            gone = gone || (chars[who].is_object() && chars[who].value("walk", false));
            if (!seeker.active || seeker.caged || !gone) continue;
            const float dist = glm::distance(seeker.position, me.position);
            // -1 means no distance has been measured yet, hence the test for a negative value
            // before taking the minimum.
            if (result.closestSeeker < 0 || dist < result.closestSeeker) result.closestSeeker = dist;
        }
        return;
    }
    const int count = d["objective"].value("current", 0), toWin = d["objective"].value("toWin", 1);
    // The size of catchLeft is the highest count seen so far. If it holds 1 entry and the count is
    // now 3, two entries are added with the same seconds left, since both catches fell between two
    // dumps.
    if (count <= int(result.catchLeft.size())) return;
    const double left = countdownLeft(d);
    while (int(result.catchLeft.size()) < count) result.catchLeft.push_back(left);
    if (result.winningCountLeft < 0 && toWin > 0 && count >= toWin) result.winningCountLeft = left;
}

}  // namespace

MatchResult playMatch(const MatchSetup& setup, const std::filesystem::path& data, const LevelData& level,
                      std::string* script) {
    MatchResult result;
    result.setup = setup;
    std::string error;
    // Without a home folder the match ends here, with the reason in result.error and ended still
    // false.
    auto home = qb::sim::HomeFolder::open("", error);
    if (!home) {
        result.error = error;
        return result;
    }
    qb::sim::DriverContext context;
    context.home = home->path();
    context.data = data;
    context.prefsFile = home->path() / "prefs.sqlite";
    context.fps = 60;
    context.seed = setup.seed;
    const qb::WallClock clock = *qb::WallClock::startingAtLocal("2026-03-01T09:30:00").clock;

    // The grid must outlive the bot, because bots such as the flee bot keep a reference to it;
    // locals are destroyed in reverse order, so it is declared first.
    WalkGrid grid(level);
    Senses senses(level);
    std::unique_ptr<Bot> bot = makeBot(setup.strategy, level, grid, setup.seed);
    const bool hide = setup.function == Function::Hide;
    const char* steered = hide ? "controlled" : "player";
    {
        Session s(context, clock, script);
        s.run("set-int LevelNumber " + std::to_string(setup.level));
        s.run("screen " + std::to_string(kScreenW) + " " + std::to_string(kScreenH));
        s.run("boot");
        s.run("frames " + std::to_string(kBootFrames));
        s.run(std::string("press ") + name(setup.function));
        s.run("frames 1");
        // Counted from the first dump that shows the start, so booting takes nothing from it: a
        // TotalTime of 120 allows 180 seconds.
        const double cutOff = level.properties.TotalTime + 60.0;
        double startTime = -1;
        bool released[2] = {false, false};
        bool fingerDown = false;
        glm::vec2 heldAt{0.0f};
        double heldSince = 0;
        for (;;) {
            const json d = s.dump();
            if (!s.error().empty() || !d.is_object() || !d.contains("characters")) break;
            const double now = d.value("time", 0.0);
            if (startTime < 0 && started(d)) startTime = now;
            // Measured before the decision is tested, so the dump that ends the match counts too.
            measureTension(d, hide, released, result);
            if (const int outcome = decision(d)) {
                result.ended = true;
                result.won = outcome > 0;
                result.length = startTime < 0 ? 0 : now - startTime;
                result.catches = d["objective"].value("current", 0);
                result.gold = d["wallet"].value("levelGold", 0);
                break;
            }
            if (startTime >= 0 && now - startTime > cutOff) {
                result.length = now - startTime;
                result.catches = d["objective"].value("current", 0);
                break;
            }

            const json& chars = d["characters"];
            View v;
            v.time = float(now);
            v.me = body(chars[steered]);
            v.sight = senses.look(d, !hide);
            if (hide) {
                // The nearer of the two seekers is the one to keep away from.
                v.seeker = body(chars["autoplayer"]);
                const Body big = body(chars["bigenemy"]);
                // The big enemy takes the place of the other seeker when that one is inactive or
                // farther away.
                if (big.active && (!v.seeker.active || glm::distance(big.position, v.me.position) <
                                                           glm::distance(v.seeker.position, v.me.position)))
                    v.seeker = big;
            }
            for (const json& a : chars["agents"]) v.crowd.push_back(body(a));
            // An inactive character gets a Steer that does not steer, which lifts the finger
            // below.
            const Steer steer = v.me.active ? bot->decide(v) : Steer{};

            // A finger that stops moving the character (a camera glide makes a touch invalid
            // until it is lifted) is lifted and put down again, as a player would.
            if (fingerDown && now - heldSince >= 1.0) {
                if (glm::distance(v.me.position, heldAt) < 0.2f) {
                    s.run("pointer up");
                    s.run("frames 1");
                    fingerDown = false;
                }
                heldAt = v.me.position;
                heldSince = now;
            }
            if (steer.steer) {
                if (!fingerDown) {
                    heldAt = v.me.position;
                    heldSince = now;
                    s.run("pointer down " + number(kAnchorX) + " " + number(kAnchorY));
                    s.run("frames 1");
                    fingerDown = true;
                }
                // Toward the top of the screen is +z, toward its right +x.
                const glm::vec2 to = glm::vec2(kAnchorX, kAnchorY) + steer.direction * kDragLength;
                // Direction (0, 1) gives the point (540, 1140), and (1, 0) gives (720, 960).
                s.run("pointer move " + number(to.x) + " " + number(to.y));
            } else if (fingerDown) {
                s.run("pointer up");
                fingerDown = false;
            }
            s.run("frames " + std::to_string(kBotFrames));
        }
        s.finish();
        // Added to the text only and not run here; finish() comes first so that the last frames
        // stand before it.
        if (script) *script += "dump\n";
        result.error = s.error();
    }
    return result;
}

}  // namespace balance
