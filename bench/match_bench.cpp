// The cost of a Hide match frame against the bare navigation update of the same walkers,
// measured in one run and printed as ratios (goals: at most 1.5x with 50 agents, at most 1.25x
// with 1,000).
//
// The match: the whole game headless through the scripted driver (boot, the gameplay scene and
// a generated level, Hide chosen), measured once both seekers (the AI seeker and the big
// enemy) patrol and catch. The controlled agent waits in a walled pocket in a corner, so the
// match runs on for the whole measurement.
//
// The bare side, built afresh before every measured block from the match's navigation agents
// as they stand at that moment (place, radius, speed, destination, stop flag): the same walkers
// on a mesh built from the same geometry, each crowd doing the least that keeps them walking
// (a crowd member near its goal takes the next target point in turn, a seeker a random one):
//   bare NavCrowd   qb::NavCrowd, what the game's navigation runs; arrival read in a straight
//                   line. The goal is measured against this one.
//   bare dtCrowd    a plain dtCrowd with the game crowd's steering parameters (avoidance for
//                   every walker, no straight final approach): for comparison only.
//   along the path  qb::NavCrowd again, arrival read from the remaining distance along the
//                   path as the game's crowd reads it every frame: how much of the match's
//                   extra cost is that test.
// Blocks of the match and of each bare crowd alternate; the medians of the blocks are compared.
//
// Level layout: 40 x 40 tiles, each with three walls, two crates and six target points (the
// pattern of the first shipped level); one tile for 50 agents, 4 x 4 tiles for 1,000.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Driver.h"
#include "app/sim/GameHooks.h"
#include "app/sim/HomeFolder.h"
#include "app/sim/Script.h"
#include "characters/AutoPlayerController.h"
#include "characters/BigEnemyController.h"
#include "content/LevelGeometry.h"
#include "content/Scenes.h"
#include "match/GameController.h"
#include "platform/components/NavAgent.h"
#include "platform/nav/NavCrowd.h"
#include "platform/services/WallClock.h"
#include "bench_args.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kTile = 40.0f;

double microsSince(Clock::time_point t0) { return std::chrono::duration<double, std::micro>(Clock::now() - t0).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// SplitMix64: the bare seekers' random target points, the same on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t below(size_t n) { return static_cast<size_t>(next() % n); }

private:
    uint64_t state_;
};

LevelBox box(float x, float z, float w, float d, float h = 2.0f) { return {{x, z}, {w, h, d}, 0.0f}; }

bool clearOf(const std::vector<LevelBox>& boxes, glm::vec2 p, float margin) {
    for (const LevelBox& b : boxes)
        if (std::abs(p.x - b.center.x) < b.size.x * 0.5f + margin && std::abs(p.y - b.center.y) < b.size.z * 0.5f + margin)
            return false;
    return true;
}

// `tiles` x `tiles` tiles of the first shipped level's pattern, `agents` spread over them, a big
// enemy, and a closed pocket in the south-west corner for the controlled agent.
LevelData benchLevel(int tiles, int agents) {
    LevelData l;
    const float side = kTile * static_cast<float>(tiles);
    l.properties = {9999, agents + 100, 1, 0};   // never decided while measured
    l.groundCenter = {0.0f, 0.0f};
    l.groundSize = {side, side};
    const float west = -side * 0.5f;
    for (int tx = 0; tx < tiles; ++tx)
        for (int tz = 0; tz < tiles; ++tz) {
            const glm::vec2 c{west + kTile * (static_cast<float>(tx) + 0.5f), west + kTile * (static_cast<float>(tz) + 0.5f)};
            l.walls.push_back(box(c.x - 6, c.y + 4, 8, 0.6f));
            l.walls.push_back(box(c.x + 7, c.y - 3, 0.6f, 8));
            l.walls.push_back(box(c.x + 4, c.y + 8, 6, 0.6f));
            l.obstacles.push_back(box(c.x - 8, c.y - 6, 2, 2, 1.2f));
            l.obstacles.push_back(box(c.x + 9, c.y + 9, 2, 2, 1.2f));
            for (glm::vec2 t : {glm::vec2{-9, 8}, {9, 12}, {11, -6}, {0, -4}, {-10, -9}, {-1, 6}}) l.targets.push_back(c + t);
        }
    // The pocket: 4 x 4 inside, fenced on its two open sides.
    l.walls.push_back(box(west + 5.3f, west + 2.5f, 0.6f, 5.0f));
    l.walls.push_back(box(west + 2.5f, west + 5.3f, 5.0f, 0.6f));

    std::vector<LevelBox> solid = l.walls;
    solid.insert(solid.end(), l.obstacles.begin(), l.obstacles.end());
    std::vector<glm::vec2> spots;
    for (float x = west + 1.5f; x < -west - 1.0f; x += 1.5f)
        for (float z = west + 1.5f; z < -west - 1.0f; z += 1.5f)
            if (clearOf(solid, {x, z}, 0.8f) && (x > west + 8 || z > west + 8)) spots.push_back({x, z});
    // Every k-th free spot, so the crowd covers the whole ground.
    const size_t step = std::max<size_t>(1, spots.size() / static_cast<size_t>(agents));
    for (size_t i = 0; i < spots.size() && static_cast<int>(l.agents.size()) < agents; i += step)
        l.agents.push_back({{spots[i], static_cast<float>(i % 4) * 90.0f}, kDefaultAgentSpeed});

    l.player = {{0.0f, -3.0f}, 0.0f};
    l.autoPlayer = {{1.5f, -3.0f}, 0.0f};
    l.bigEnemy = LevelPlace{{-3.0f, 2.0f}, 180.0f};
    return l;
}

// A walker of the match as it stands at the start of a block.
struct Walker {
    glm::vec3 position;
    glm::vec3 destination;
    float radius, speed;
    bool hasDestination, stopped, seeker;
};

std::vector<Walker> walkersOf(qb::Engine& e) {
    std::vector<Walker> out;
    for (qb::NavAgent* a : e.findComponents<qb::NavAgent>()) {
        if (!a->enabled()) continue;   // out of the crowd (a big enemy's catch disables it)
        qb::GameObject& o = a->gameObject();
        const bool seeker = o.get<AutoPlayerController>() || o.get<BigEnemyController>();
        out.push_back({o.transform().position(), a->destination(), a->radius, a->speed(), a->hasDestination(),
                       a->isStopped(), seeker});
    }
    return out;
}

// Arrival as the bare crowds test it: a crowd member within 1 unit of its goal in a straight
// line takes the next target point, a seeker within 0.25 a random one.
bool nearGoal(const Walker& w, glm::vec3 at, glm::vec3 goal) {
    const float dx = at.x - goal.x, dz = at.z - goal.z;
    const float near = w.seeker ? 0.25f : 1.0f;
    return dx * dx + dz * dz < near * near;
}

// The same walkers in a bare qb::NavCrowd. With `alongPath`, arrival is read the way the
// game's crowd reads it, from the remaining distance along the path (below 1 for a crowd
// member, exactly 0 for a seeker); without, in a straight line (nearGoal).
class BareNavCrowd {
public:
    BareNavCrowd(qb::NavMesh& mesh, const std::vector<Walker>& walkers, const std::vector<glm::vec3>& targets,
                 bool alongPath)
        : crowd_(mesh, 2048, 1.0f), walkers_(walkers), targets_(targets), alongPath_(alongPath) {
        for (const Walker& w : walkers_) {
            const int id = crowd_.addAgent(w.position, w.radius, w.speed);
            if (w.hasDestination) crowd_.setDestination(id, w.destination);
            crowd_.setStopped(id, w.stopped);
            ids_.push_back(id);
        }
    }
    void step() {
        crowd_.update(kFrame);
        for (size_t i = 0; i < ids_.size(); ++i) {
            const Walker& w = walkers_[i];
            if (w.stopped) continue;
            bool arrived = false;
            if (alongPath_) {
                const float left = crowd_.remainingDistance(ids_[i]);
                arrived = w.seeker ? left == 0.0f : left < 1.0f;
            } else {
                arrived = nearGoal(w, crowd_.position(ids_[i]), crowd_.destination(ids_[i]));
            }
            if (arrived)
                crowd_.setDestination(ids_[i], w.seeker ? targets_[pick_.below(targets_.size())] : targets_[next_++ % targets_.size()]);
        }
    }
    qb::NavCrowd& crowd() { return crowd_; }

private:
    qb::NavCrowd crowd_;
    std::vector<Walker> walkers_;
    const std::vector<glm::vec3>& targets_;
    bool alongPath_;
    std::vector<int> ids_;
    size_t next_ = 0;
    Random pick_{11};
};

// The same walkers in a plain dtCrowd on the same mesh, with the steering parameters the
// game's crowd gives a walking agent; stopped walkers stand without a target.
class BareDetourCrowd {
public:
    BareDetourCrowd(qb::NavMesh& mesh, qb::NavCrowd& paramsFrom, const std::vector<Walker>& walkers,
                    const std::vector<glm::vec3>& targets)
        : mesh_(mesh), walkers_(walkers), targets_(targets), goals_(walkers.size()) {
        crowd_ = dtAllocCrowd();
        crowd_->init(2048, 1.0f, &mesh.detourMesh());
        for (size_t i = 0; i < walkers_.size(); ++i) {
            const Walker& w = walkers_[i];
            const dtCrowdAgentParams params = paramsFrom.agentParams(w.radius, w.speed);
            ids_.push_back(crowd_->addAgent(&w.position.x, &params));
            if (w.hasDestination && !w.stopped) send(i, w.destination);
        }
    }
    ~BareDetourCrowd() { dtFreeCrowd(crowd_); }
    BareDetourCrowd(const BareDetourCrowd&) = delete;
    BareDetourCrowd& operator=(const BareDetourCrowd&) = delete;

    void step() {
        crowd_->update(static_cast<float>(kFrame), nullptr);
        for (size_t i = 0; i < ids_.size(); ++i) {
            const Walker& w = walkers_[i];
            if (w.stopped || ids_[i] < 0) continue;
            const float* p = crowd_->getAgent(ids_[i])->npos;
            if (nearGoal(w, {p[0], p[1], p[2]}, goals_[i]))
                send(i, w.seeker ? targets_[pick_.below(targets_.size())] : targets_[next_++ % targets_.size()]);
        }
    }

private:
    void send(size_t i, glm::vec3 to) {
        if (ids_[i] < 0) return;
        const float ext[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float nearest[3];
        mesh_.query().findNearestPoly(&to.x, ext, crowd_->getFilter(0), &ref, nearest);
        goals_[i] = to;
        crowd_->requestMoveTarget(ids_[i], ref, nearest);
    }

    qb::NavMesh& mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<Walker> walkers_;
    const std::vector<glm::vec3>& targets_;
    std::vector<int> ids_;
    std::vector<glm::vec3> goals_;
    size_t next_ = 0;
    Random pick_{11};
};

struct Figures {
    int agents = 0;
    int walkers = 0;          // navigation agents walking or standing in the crowd when measured
    double match = 0;         // us per match frame (median of the blocks)
    double navCrowd = 0;      // us per bare NavCrowd update (straight-line arrival)
    double navCrowdPath = 0;  // the same with arrival read along the path, as the game's crowd does
    double detour = 0;        // us per bare dtCrowd update
    int caughtAtEnd = 0;      // the objective's count when the measurement ended
    bool stillRunning = false;
};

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

Figures measure(int tiles, int agents, int blocks, int framesPerBlock) {
    Figures f;
    f.agents = agents;
    LevelSet set;
    set.levels.push_back(benchLevel(tiles, agents));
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
    hooks.setup = [&set](qb::Engine& e, const qb::sim::DriverContext&) { registerGameScenes(e, set); };
    const qb::WallClock clock;
    std::ostringstream out;
    qb::sim::Driver driver(context, clock, hooks, out);

    // Hide, the controlled agent into its pocket, then on until both seekers patrol.
    const float west = -kTile * static_cast<float>(tiles) * 0.5f;
    std::ostringstream script;
    script << "boot\nframes 60\npress Hide\nframes 1\nplace controlled " << west + 2.5f << ' ' << west + 2.5f
           << "\nframes 360\n";
    if (!runScript(driver, script.str())) return f;
    qb::Engine& engine = driver.engine();

    auto mesh = qb::NavMesh::build(navGeometry(level));
    std::vector<glm::vec3> targets;
    for (glm::vec2 t : level.targets) targets.push_back({t.x, 0.0f, t.y});

    std::vector<double> match, navCrowd, navCrowdPath, detour;
    auto timed = [framesPerBlock](auto& crowd) {
        const auto t0 = Clock::now();
        for (int i = 0; i < framesPerBlock; ++i) crowd.step();
        return microsSince(t0) / framesPerBlock;
    };
    for (int b = 0; b < blocks; ++b) {
        const std::vector<Walker> walkers = walkersOf(engine);
        f.walkers = static_cast<int>(walkers.size());
        {
            BareNavCrowd bare(*mesh, walkers, targets, false);
            navCrowd.push_back(timed(bare));
            BareNavCrowd alongPath(*mesh, walkers, targets, true);
            navCrowdPath.push_back(timed(alongPath));
            BareDetourCrowd plain(*mesh, bare.crowd(), walkers, targets);
            detour.push_back(timed(plain));
        }
        const auto t0 = Clock::now();
        driver.runFrames(framesPerBlock);
        match.push_back(microsSince(t0) / framesPerBlock);
    }
    f.match = median(match);
    f.navCrowd = median(navCrowd);
    f.navCrowdPath = median(navCrowdPath);
    f.detour = median(detour);
    if (auto* gc = GameController::Instance.get()) f.stillRunning = gc->GameMode == Mode::Play;
    f.stillRunning = f.stillRunning && AutoPlayerController::Instance.isPresent();
    for (qb::NavAgent* a : engine.findComponents<qb::NavAgent>())
        if (!a->enabled() || a->isStopped()) ++f.caughtAtEnd;
    return f;
}

}  // namespace

// `match_bench` measures both sizes; `match_bench 1000` only the one with that many agents.
int main(int argc, char** argv) {
    if (int done = benchHelpOrVersion(argc, argv, "usage: match_bench [AGENTS]",
                                      "A Hide match frame with both seekers patrolling against the bare navigation update of the\nsame walkers; AGENTS (50 or 1000) measures only that size.");
        done >= 0)
        return done;
    const int only = argc > 1 ? std::atoi(argv[1]) : 0;
    std::printf("Quorbel match benchmark: a Hide match frame with both seekers patrolling, against the bare\n"
                "navigation update of the same walkers on the same mesh (medians of alternating blocks)\n\n");
    struct Row {
        int tiles, agents, blocks, frames;
        double goal;
    };
    for (const Row& r : {Row{1, 50, 20, 15, 1.5}, Row{4, 1000, 9, 40, 1.25}}) {
        if (only && only != r.agents) continue;
        const Figures f = measure(r.tiles, r.agents, r.blocks, r.frames);
        if (f.match <= 0) return 1;
        std::printf("%d agents (%d walkers in the crowd, %d standing caught or stopped at the end; match %s)\n", f.agents,
                    f.walkers, f.caughtAtEnd, f.stillRunning ? "still running" : "ENDED: figures not comparable");
        std::printf("  match frame        %9.1f us\n", f.match);
        std::printf("  bare NavCrowd      %9.1f us   ratio %.2fx (goal: at most %.2fx)\n", f.navCrowd, f.match / f.navCrowd,
                    r.goal);
        std::printf("  bare dtCrowd       %9.1f us   ratio %.2fx\n", f.detour, f.match / f.detour);
        std::printf("  bare NavCrowd, arrival along the path (the crowd's own test)\n"
                    "                     %9.1f us   ratio %.2fx\n\n",
                    f.navCrowdPath, f.match / f.navCrowdPath);
    }
    return 0;
}
