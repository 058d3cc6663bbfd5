#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "app/balance/SightBots.h"
#include "app/balance/Walker.h"

namespace balance {
namespace {

constexpr float kReplan = 0.3f;            // seconds between choices of where to stand
constexpr float kLookAhead = 2.5f;         // seconds of a seeker's walk that are guessed
constexpr float kKeepAway = 4.5f;          // a guessed way this near is in the way
constexpr float kEscapeReach = 7.0f;       // how far it runs to get out of the way
constexpr float kCoverReach = 10.0f;       // how far it walks to a wall to wait by
constexpr float kMarkerThreat = 0.5f;      // a marker this grown (about 15 units) is a threat
constexpr float kQuickest = 0.2f, kSlowest = 0.7f;   // seconds a player takes to react

// How far away a seeker is, read back from the edge marker's nearness.
float distanceOfNearness(float nearness) { return 25.0f - 20.0f * nearness; }

class WatchBot final : public Bot {
public:
    // The seed gives each player a reaction time of their own: how long it takes them to move
    // once a seeker is seen coming their way.
    WatchBot(const WalkGrid& grid, uint64_t seed) : grid_(grid), walker_(grid) {
        std::mt19937_64 random(seed * 0x9E3779B97F4A7C15ull + 7);
        reaction_ = kQuickest + float(double(random() >> 11) * 0x1.0p-53) * (kSlowest - kQuickest);
    }

    Steer decide(const View& v) override {
        const Sight& s = v.sight;
        if (!s.meActive) return {};
        follow(s);
        std::vector<glm::vec2> threat;   // where the seekers in view will walk, and near markers
        for (const Track& t : tracks_) {
            if (!t.inView) continue;
            for (float ahead = 0; ahead <= kLookAhead; ahead += 0.5f) threat.push_back(t.position + t.velocity * ahead);
        }
        for (const SeekerSight& seen : s.seekers)
            if (!seen.inView && seen.nearness >= kMarkerThreat)
                threat.push_back(s.me + seen.direction * distanceOfNearness(seen.nearness));

        if (!threat.empty() && nearest(threat, s.me) < kKeepAway) {
            if (noticed_ < 0) noticed_ = s.time;
            if (s.time - noticed_ < reaction_) return {};
            if (s.time - planned_ >= kReplan || !escaping_) {
                planned_ = s.time;
                goal_ = escape(s.me, threat);
                escaping_ = true;
            }
            return walker_.toward(v, goal_, 0.3f);
        }
        escaping_ = false;
        noticed_ = -1;
        if (!threat.empty()) return {};   // in sight, walking elsewhere: keep still and watch
        if (!hasCover_ || glm::dot(coverFacing_, awayFrom(s)) < 0.5f) {
            coverFacing_ = awayFrom(s);
            cover_ = coverFrom(s.me, -coverFacing_);
            hasCover_ = true;
        }
        return walker_.toward(v, cover_, 0.4f);
    }

private:
    struct Track {
        bool inView = false;
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float at = -100;
    };

    void follow(const Sight& s) {
        tracks_.resize(s.seekers.size());
        for (size_t i = 0; i < s.seekers.size(); ++i) {
            Track& t = tracks_[i];
            const SeekerSight& seen = s.seekers[i];
            if (!seen.inView) {
                t.inView = false;
                continue;
            }
            const float dt = s.time - t.at;
            if (t.inView && dt > 0.01f && dt < 1.0f)
                t.velocity = glm::mix(t.velocity, (seen.position - t.position) / dt, 0.6f);
            else
                t.velocity = glm::vec2(0.0f);
            t.inView = true;
            t.position = seen.position;
            t.at = s.time;
            lastSeen_ = seen.position;
            seenOnce_ = true;
        }
    }

    // The way from the danger: the nearest edge marker, else where a seeker was last seen.
    glm::vec2 awayFrom(const Sight& s) const {
        float best = -1;
        glm::vec2 toward(0.0f);
        for (const SeekerSight& seen : s.seekers)
            if (!seen.inView && seen.nearness > best) best = seen.nearness, toward = seen.direction;
        if (best < 0 && seenOnce_ && glm::distance(lastSeen_, s.me) > 0.1f) toward = glm::normalize(lastSeen_ - s.me);
        if (glm::length(toward) < 0.1f) toward = {0, 1};   // the seekers start up the screen
        return -toward;
    }

    static float nearest(const std::vector<glm::vec2>& points, glm::vec2 p) {
        float best = std::numeric_limits<float>::max();
        for (glm::vec2 q : points) best = std::min(best, glm::distance(p, q));
        return best;
    }

    // The reachable spot nearby farthest from every guessed step of the seekers.
    glm::vec2 escape(glm::vec2 me, const std::vector<glm::vec2>& threat) {
        grid_.distancesFrom(me, fromMe_);
        const int reach = int(kEscapeReach / WalkGrid::kCell);
        float bestScore = -std::numeric_limits<float>::max();
        glm::vec2 best = me;
        forCellsNear(me, kEscapeReach, [&](int c) {
            const int steps = fromMe_[size_t(c)];
            if (steps < 0 || steps > reach * 3 / 2) return;
            const glm::vec2 p = grid_.centreOf(c);
            const float score = nearest(threat, p) - 0.25f * float(steps) * WalkGrid::kCell;
            if (score > bestScore) bestScore = score, best = p;
        });
        return best;
    }

    // An open spot beside a wall that stands between it and `danger`'s side.
    glm::vec2 coverFrom(glm::vec2 me, glm::vec2 danger) {
        grid_.distancesFrom(me, fromMe_);
        const int reach = int(kCoverReach / WalkGrid::kCell);
        float bestScore = -std::numeric_limits<float>::max();
        glm::vec2 best = me;
        forCellsNear(me, kCoverReach, [&](int c) {
            const int steps = fromMe_[size_t(c)];
            if (steps < 0 || steps > reach) return;
            const glm::vec2 p = grid_.centreOf(c);
            const glm::vec2 wallSide = p + danger * (2.0f * WalkGrid::kCell);
            if (grid_.isOpen(wallSide)) return;
            const float score = -float(steps) * WalkGrid::kCell + 0.5f * glm::dot(p - me, -danger);
            if (score > bestScore) bestScore = score, best = p;
        });
        return best;
    }

    template <class F>
    void forCellsNear(glm::vec2 me, float radius, F&& each) const {
        const int r = int(radius / WalkGrid::kCell);
        const int mc = grid_.cellOf(me), mx = mc % grid_.width(), mz = mc / grid_.width();
        for (int z = std::max(0, mz - r); z <= std::min(grid_.height() - 1, mz + r); ++z)
            for (int x = std::max(0, mx - r); x <= std::min(grid_.width() - 1, mx + r); ++x) each(z * grid_.width() + x);
    }

    const WalkGrid& grid_;
    Walker walker_;
    std::vector<Track> tracks_;
    std::vector<int> fromMe_;
    glm::vec2 goal_{0.0f}, cover_{0.0f}, coverFacing_{0.0f}, lastSeen_{0.0f};
    bool escaping_ = false, hasCover_ = false, seenOnce_ = false;
    float planned_ = -10;
    float reaction_ = 0, noticed_ = -1;
};

}  // namespace

std::unique_ptr<Bot> makeWatchBot(const WalkGrid& grid, uint64_t seed) { return std::make_unique<WatchBot>(grid, seed); }

}  // namespace balance
