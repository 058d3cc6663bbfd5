// The cost of a Hide match frame against a bare dtCrowd doing the same navigation work, for
// crowds of 50 to 10,000 agents on levels of equal density (bench/crowd_bench_level.h).
// Goals: at most 1.25x at every size; the match's cost per agent at 10,000 within 1.5x of that
// at 1,000; no match frame over 2x the median frame (catches excepted only where a loading
// screen shows, which a match never does).
//
// The match: the whole game headless through the scripted driver (boot, the gameplay scene and
// the generated level, Hide chosen), measured once both seekers (the AI seeker and the big
// enemy) patrol and catch. The controlled agent waits in a walled pocket in a corner, so the
// match runs on for the whole measurement.
//
// The reference (bench/bare_detour_crowd.h), built once from the match's navigation agents as
// they stand when the measurement starts: a plain dtCrowd on the match's own mesh with the game
// crowd's settings, the same walkers (place, radius, speed, destination, standing or walking)
// and the same target points, doing the least that keeps them walking, and from then on run
// beside the match: blocks of the two alternate, and the medians of the blocks are compared.
// Every frame is timed as well: the match's p50, p99 and worst frame, and how many frames held a
// catch (the catch counter moved) with the worst of those and of the rest.
//
// Usage: match_bench [--match-only | --bare-only] [N ...]   (default: 50 200 1000 5000 10000);
// --match-only skips the reference and --bare-only the match's measured frames, for profiling
// one side alone (the match still runs up to its patrols).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Driver.h"
#include "app/sim/GameHooks.h"
#include "app/sim/HomeFolder.h"
#include "app/sim/Script.h"
#include "bare_detour_crowd.h"
#include "bench_args.h"
#include "bench_timing.h"
#include "characters/AutoPlayerController.h"
#include "characters/BigEnemyController.h"
#include "content/Scenes.h"
#include "crowd_bench_level.h"
#include "match/GameController.h"
#include "match/ObjectiveController.h"
#include "platform/components/NavAgent.h"
#include "platform/components/NavigationSystem.h"
#include "platform/services/WallClock.h"
#include "platform/window/EngineSetup.h"

namespace {

using benchtime::Clock;
using benchtime::microsSince;
constexpr double kFrame = 1.0 / 60.0;

std::vector<benchnav::Walker> walkersOf(qb::Engine& e) {
    std::vector<benchnav::Walker> out;
    for (qb::NavAgent* a : e.findComponents<qb::NavAgent>()) {
        if (!a->enabled()) continue;   // out of the crowd (a big enemy's catch disables it)
        qb::GameObject& o = a->gameObject();
        const bool seeker = o.get<AutoPlayerController>() || o.get<BigEnemyController>();
        const bool walking = a->hasDestination() && !a->isStopped() && a->remainingDistance() > 0.0f;
        out.push_back({o.transform().position(), a->destination(), a->radius, a->speed(), walking, seeker});
    }
    return out;
}

struct Figures {
    int agents = 0;         // asked for
    int walkers = 0;        // navigation agents in the match when measured
    int walking = 0;        // of which walking (not stopped, not arrived)
    int inCrowd = 0;        // of which the game's crowd steers
    int bareAgents = 0;     // agents in the bare crowd
    int bareWalking = 0;    // of which moving at the end
    double match = 0;       // us per match frame (median of the blocks)
    double detour = 0;      // us per bare dtCrowd frame
    std::vector<double> frames, bareFrames;   // us, every measured frame
    std::vector<double> catchFrames, otherFrames;
    bool stillRunning = false;
};

int catchCount() { return ObjectiveController::Instance ? ObjectiveController::Instance->CurrentCatches : 0; }

bool runScript(qb::sim::Driver& driver, const std::string& text) {
    const qb::sim::ScriptParse script = qb::sim::parseScript(text);
    for (const auto& e : script.errors) std::fprintf(stderr, "match_bench: script line %d: %s\n", e.line, e.message.c_str());
    if (!script.errors.empty()) return false;
    for (const qb::sim::Command& c : script.commands)
        if (auto e = driver.run(c)) {
            std::fprintf(stderr, "match_bench: script line %d: %s\n", e->line, e->message.c_str());
            return false;
        }
    return true;
}

// Blocks and frames per block: about the same measured time at every size.
struct Plan {
    int blocks, frames;
};
Plan planFor(int agents) {
    if (agents <= 50) return {21, 15};
    if (agents <= 200) return {15, 12};
    if (agents <= 1000) return {9, 10};
    if (agents <= 5000) return {7, 6};
    return {5, 5};
}

Figures measure(int agents, bool printSettings, bool matchOnly, bool bareOnly) {
    Figures f;
    f.agents = agents;
    LevelSet set;
    set.levels.push_back(crowdbench::level(agents));
    const LevelData& level = set.levels.front();

    std::string error;
    auto home = qb::sim::HomeFolder::open("", error);
    if (!home) {
        std::fprintf(stderr, "match_bench: %s\n", error.c_str());
        return f;
    }
    qb::sim::DriverContext context;
    context.home = home->path();
    context.prefsFile = home->path() / "prefs.sqlite";
    qb::sim::DriverHooks hooks;
    qb::sim::registerGameDriverHooks(hooks);
    hooks.setup = [&set](qb::Engine& e, const qb::sim::DriverContext&) {
        qb::installServiceStandIns(e);   // the game's services, without the driver game's files
        registerGameScenes(e, set);
    };
    const qb::WallClock clock;
    std::ostringstream out;
    qb::sim::Driver driver(context, clock, hooks, out);

    // Hide, the controlled agent into its pocket, then on until both seekers patrol.
    std::ostringstream script;
    script << "boot\nframes 60\npress Hide\nframes 1\nplace controlled " << crowdbench::west(level) + 2.5f << ' '
           << crowdbench::south(level) + 2.5f << "\nframes 360\n";
    if (!runScript(driver, script.str())) return f;
    qb::Engine& engine = driver.engine();
    auto& nav = engine.service<qb::NavigationSystem>();
    if (!nav.crowd()) {
        std::fprintf(stderr, "match_bench: the level has no walkable mesh\n");
        return f;
    }
    const benchnav::BareSettings settings = benchnav::BareSettings::of(*nav.crowd(), *nav.mesh());
    if (printSettings) settings.print();

    std::vector<glm::vec3> targets;
    for (glm::vec2 t : level.targets) targets.push_back({t.x, 0.0f, t.y});

    const Plan plan = planFor(agents);
    const std::vector<benchnav::Walker> walkers = walkersOf(engine);
    f.walkers = static_cast<int>(walkers.size());
    for (const auto& w : walkers) f.walking += w.walking;
    std::unique_ptr<benchnav::BareDetourCrowd> bare;
    if (!matchOnly) bare = std::make_unique<benchnav::BareDetourCrowd>(nav.mesh()->detourMesh(), settings, walkers, targets);
    std::vector<double> match, detour;
    for (int b = 0; b < plan.blocks; ++b) {
        if (bare) {
            const auto t0 = Clock::now();
            for (int i = 0; i < plan.frames; ++i) {
                const auto a = Clock::now();
                bare->step(kFrame);
                f.bareFrames.push_back(microsSince(a));
            }
            detour.push_back(microsSince(t0) / plan.frames);
        }
        if (bareOnly) continue;
        const auto t0 = Clock::now();
        for (int i = 0; i < plan.frames; ++i) {
            const int before = catchCount();
            const auto a = Clock::now();
            driver.runFrames(1);
            const double us = microsSince(a);
            f.frames.push_back(us);
            (catchCount() != before ? f.catchFrames : f.otherFrames).push_back(us);
        }
        match.push_back(microsSince(t0) / plan.frames);
    }
    if (bare) {
        f.bareAgents = bare->agentCount();
        f.bareWalking = bare->walkingCount();
    }
    f.match = benchtime::median(match);
    f.detour = benchtime::median(detour);
    f.inCrowd = nav.crowd()->agentCount();
    if (auto* gc = GameController::Instance.get()) f.stillRunning = gc->GameMode == Mode::Play;
    f.stillRunning = f.stillRunning && AutoPlayerController::Instance.isPresent();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (int done = benchHelpOrVersion(argc, argv, "usage: match_bench [--match-only | --bare-only] [N ...]",
                                      "A Hide match frame with both seekers patrolling against a bare dtCrowd with the game's crowd settings\ndoing the same walks on the same mesh; N agents on levels of equal density (default 50 200 1000 5000 10000).");
        done >= 0)
        return done;
    std::vector<int> sizes;
    bool matchOnly = false, bareOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--match-only")
            matchOnly = true;
        else if (std::string(argv[i]) == "--bare-only")
            bareOnly = true;
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) sizes = {50, 200, 1000, 5000, 10000};
    std::printf("Quorbel match benchmark: a Hide match frame with both seekers patrolling, against a bare\n"
                "dtCrowd with the game's crowd settings doing the same navigation work on the same mesh\n"
                "(medians of alternating blocks; goal: at most 1.25x)\n\n");
    bool first = true;
    for (int n : sizes) {
        if (n <= 0) {
            std::fprintf(stderr, "match_bench: %d is no crowd size\n", n);
            return 2;
        }
        const Figures f = measure(n, first, matchOnly, bareOnly);
        first = false;
        if (f.match <= 0 && !bareOnly) return 1;
        auto worst = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
        std::printf("N = %5d asked: %d navigation agents in the match (%d walking), %d of them in the game's crowd; "
                    "%d in the bare crowd (%d moving at the end); match %s\n",
                    f.agents, f.walkers, f.walking, f.inCrowd, f.bareAgents, f.bareWalking,
                    f.stillRunning ? "still running" : "ENDED: figures not comparable");
        std::printf("  match frame    %10.1f us   %6.3f us per agent; frames p50 %.1f, p99 %.1f, worst %.1f us (%.2fx the median)\n",
                    f.match, f.match / std::max(1, f.walkers), benchtime::percentile(f.frames, 0.5),
                    benchtime::percentile(f.frames, 0.99), worst(f.frames), worst(f.frames) / std::max(1e-9, benchtime::median(f.frames)));
        std::printf("                 %d of %zu frames held a catch (worst %.1f us); the others' worst %.1f us\n",
                    static_cast<int>(f.catchFrames.size()), f.frames.size(), worst(f.catchFrames), worst(f.otherFrames));
        std::printf("  bare dtCrowd   %10.1f us   %6.3f us per agent; frames p50 %.1f, p99 %.1f, worst %.1f us\n", f.detour,
                    f.detour / std::max(1, f.bareAgents), benchtime::percentile(f.bareFrames, 0.5),
                    benchtime::percentile(f.bareFrames, 0.99), worst(f.bareFrames));
        std::printf("  ratio          %10.2fx %s\n\n", f.match / f.detour, f.match / f.detour <= 1.25 ? "" : "(goal NOT met)");
        std::fflush(stdout);
    }
    return 0;
}
