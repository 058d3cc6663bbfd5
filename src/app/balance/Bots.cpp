/*
 * Turns strategy names into bots and holds the simpler bots themselves. Apart from the idle one,
 * the bots defined here pick a point from the View on each decide() and let a Walker work out the
 * steering toward it. CrowdBot contains a FleeBot and hands over to it when the seeker is close or
 * no free member is left. Goals and route positions are kept between calls, so each match needs a
 * bot of its own, asked in order of game time.
 */
#include "app/balance/Bots.h"

#include "app/balance/SightBots.h"
#include "app/balance/Walker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace balance {

const char* name(Function f) { return f == Function::Hide ? "Hide" : "Seek"; }

const char* name(Strategy s) {
    switch (s) {
        case Strategy::Idle: return "idle";
        case Strategy::Flee: return "flee";
        case Strategy::Crowd: return "crowd";
        case Strategy::Route: return "route";
        case Strategy::Nearest: return "nearest";
        case Strategy::Watch: return "watch";
        case Strategy::Read: return "read";
    }
    return "?";
}

// The text must equal what name() returns, case included. A new strategy has to be added to this
// list as well as to name(), or it cannot be chosen by its text.
std::optional<Strategy> strategyNamed(const std::string& text) {
    for (Strategy s : {Strategy::Idle, Strategy::Flee, Strategy::Crowd, Strategy::Route, Strategy::Nearest,
                       Strategy::Watch, Strategy::Read})
        if (text == name(s)) return s;
    return std::nullopt;
}

std::optional<Function> functionNamed(const std::string& text) {
    if (text == "Hide" || text == "hide") return Function::Hide;
    if (text == "Seek" || text == "seek") return Function::Seek;
    return std::nullopt;
}

bool playsIn(Strategy s, Function f) {
    switch (s) {
        case Strategy::Idle: return true;
        case Strategy::Flee:
        case Strategy::Crowd:
        case Strategy::Watch: return f == Function::Hide;
        case Strategy::Route:
        case Strategy::Nearest:
        case Strategy::Read: return f == Function::Seek;
    }
    return false;
}

namespace {

class IdleBot final : public Bot {
public:
    Steer decide(const View&) override { return {}; }
};

// Hide: heads for the open cell within reach that is farthest on foot from the seeker.
class FleeBot final : public Bot {
public:
    explicit FleeBot(const WalkGrid& grid) : grid_(grid), walker_(grid) {}

    Steer decide(const View& v) override {
        if (!v.seeker.active) return {};
        // The goal is chosen on the first call and again after half a second of game time; in
        // between the bot keeps walking to the old one, though the seeker has moved.
        if (v.time - planned_ >= 0.5f || !hasGoal_) {
            planned_ = v.time;
            grid_.distancesFrom(v.seeker.position, fromSeeker_);
            goal_ = farthestNear(v.me.position, 8.0f);
            hasGoal_ = true;
        }
        return walker_.toward(v, goal_, 0.4f);
    }

private:
    // Searches the square of cells around the character, cut off at the grid's edges, for the
    // largest distance in fromSeeker_, which decide() must have filled. On a tie the first cell
    // found stays.
    glm::vec2 farthestNear(glm::vec2 me, float radius) const {
        int best = -1, bestD = -1;
        const int r = int(radius / WalkGrid::kCell);
        // Cells are numbered row by row: on a grid 10 wide, cell 37 is x 7, z 3.
        const int mc = grid_.cellOf(me), mx = mc % grid_.width(), mz = mc / grid_.width();
        for (int z = std::max(0, mz - r); z <= std::min(grid_.height() - 1, mz + r); ++z)
            for (int x = std::max(0, mx - r); x <= std::min(grid_.width() - 1, mx + r); ++x) {
                const int c = z * grid_.width() + x;
                if (fromSeeker_[size_t(c)] > bestD) bestD = fromSeeker_[size_t(c)], best = c;
            }
        // With no cell at distance 0 or more, the character's own position becomes the goal.
        return best < 0 ? me : grid_.centreOf(best);
    }

    const WalkGrid& grid_;
    Walker walker_;
    std::vector<int> fromSeeker_;
    glm::vec2 goal_{0.0f};
    bool hasGoal_ = false;
    float planned_ = -10.0f;
};

// Hide: keeps beside a free crowd member far from the seeker; runs when the seeker is near.
class CrowdBot final : public Bot {
public:
    explicit CrowdBot(const WalkGrid& grid) : flee_(grid), walker_(grid) {}

    Steer decide(const View& v) override {
        // Within 5 units of the seeker, running comes before any look at the crowd.
        if (v.seeker.active && glm::distance(v.me.position, v.seeker.position) < 5.0f) return flee_.decide(v);
        const Body* best = nullptr;
        float bestScore = -std::numeric_limits<float>::max();
        for (const Body& b : v.crowd) {
            if (!b.active || b.caged) continue;
            const float fromSeeker = v.seeker.active ? glm::distance(b.position, v.seeker.position) : 0.0f;
            // Distance from the seeker counts in full and the walk there by half. A member 12 from
            // the seeker and 6 from the character scores 9; one at 10 and 1 scores 9.5 and is
            // preferred.
            const float score = fromSeeker - 0.5f * glm::distance(b.position, v.me.position);
            if (score > bestScore) bestScore = score, best = &b;
        }
        if (!best) return flee_.decide(v);
        return walker_.toward(v, best->position, 1.5f);
    }

private:
    FleeBot flee_;
    Walker walker_;
};

// Seek: the target points in turn.
class RouteBot final : public Bot {
public:
    // With seed 7 and 5 targets the route starts at index 2. The test for an empty list avoids a
    // remainder by zero.
    RouteBot(const LevelData& level, const WalkGrid& grid, uint64_t seed)
        : targets_(level.targets), next_(targets_.empty() ? 0 : size_t(seed % targets_.size())), walker_(grid) {}

    Steer decide(const View& v) override {
        if (targets_.empty()) return {};
        // On arrival the second try already steers for the next point, so no turn is lost standing
        // still. If that one gives no steering either, the index has moved on twice and the bot
        // rests until the next call.
        for (int tries = 0; tries < 2; ++tries) {
            const Steer s = walker_.toward(v, targets_[next_], 1.0f);
            if (s.steer) return s;
            next_ = (next_ + 1) % targets_.size();   // arrived: on to the next point
        }
        return {};
    }

private:
    std::vector<glm::vec2> targets_;
    size_t next_ = 0;
    Walker walker_;
};

// Seek: the nearest free crowd member, seen through walls.
class NearestBot final : public Bot {
public:
    explicit NearestBot(const WalkGrid& grid) : walker_(grid) {}

    // The choice is made afresh on every call, so the bot changes its quarry as soon as another
    // free member is nearer. With nobody free it does not steer.
    Steer decide(const View& v) override {
        const Body* best = nullptr;
        float bestD = std::numeric_limits<float>::max();
        for (const Body& b : v.crowd) {
            if (!b.active || b.caged) continue;
            const float d = glm::distance(b.position, v.me.position);
            if (d < bestD) bestD = d, best = &b;
        }
        if (!best) return {};
        return walker_.toward(v, best->position, 0.0f);
    }

private:
    Walker walker_;
};

}  // namespace

// The grid is passed on by reference and must outlive the bot. The seed matters only to route,
// watch and read.
std::unique_ptr<Bot> makeBot(Strategy s, const LevelData& level, const WalkGrid& grid, uint64_t seed) {
    switch (s) {
        case Strategy::Idle: return std::make_unique<IdleBot>();
        case Strategy::Flee: return std::make_unique<FleeBot>(grid);
        case Strategy::Crowd: return std::make_unique<CrowdBot>(grid);
        case Strategy::Route: return std::make_unique<RouteBot>(level, grid, seed);
        case Strategy::Nearest: return std::make_unique<NearestBot>(grid);
        case Strategy::Watch: return makeWatchBot(grid, seed);
        case Strategy::Read: return makeReadBot(grid, seed);
    }
    // A value outside the enum gives an idle bot, not a null pointer.
    return std::make_unique<IdleBot>();
}

}  // namespace balance
