#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "app/balance/SightBots.h"
#include "app/balance/Walker.h"

namespace balance {
namespace {

constexpr float kSearched = 3.5f;        // ground this near has been felt over (the cue reaches 5)
constexpr float kFeelFor = 1.5f;         // seconds of closeness readings worked together
constexpr float kJump = 1.0f;            // a reading this far from the last one is another member
constexpr float kMemory = 2.0f;          // a member seen walking is followed this long in the mind
constexpr float kMatchStep = 1.0f;       // a member seen again within this of where it was
constexpr float kSlowestStart = 1.5f;    // seconds a player may take before the first move
constexpr float kMisread = 0.25f;        // how far off a reading of the closeness cue may be
constexpr int kPickAmong = 6;            // unsearched ground this many steps beyond the nearest is as near

class ReadBot final : public Bot {
public:
    // The seed makes each player a little different: how soon they start, which way they turn,
    // how well they read the cue and which unsearched ground they pick.
    ReadBot(const WalkGrid& grid, uint64_t seed)
        : grid_(grid), walker_(grid), searched_(size_t(grid.width() * grid.height()), 0),
          random_(seed * 0x9E3779B97F4A7C15ull + 1) {
        turn_ = seed % 2 ? 1 : -1;
        startAfter_ = float(chance()) * kSlowestStart;
    }

    Steer decide(const View& v) override {
        const Sight& s = v.sight;
        if (!s.meActive) return {};
        see(s);
        if (firstLook_ < 0) firstLook_ = s.time;
        if (s.time - firstLook_ < startAfter_) return {};
        markSearched(s.me);
        if (s.closeness) return homeIn(v, *s.closeness + float(chance() - 0.5) * 2.0f * kMisread);
        felt_.clear();
        // The cue has gone quiet: back to where it was warm, as a person would.
        if (warmAt_ && s.time - warmSince_ < kMemory * 2 && glm::distance(s.me, *warmAt_) > 0.5f)
            return walker_.toward(v, *warmAt_, 0.4f);
        warmAt_.reset();

        // Footprints first, then where the crowd was going, then ground not yet searched.
        if (auto mark = nearestUnsearched(s.footprints, s.me)) return walker_.toward(v, *mark, 0.3f);
        std::vector<glm::vec2> guesses;
        for (const Spot& spot : spots_) {
            const float since = std::min(s.time - spot.at, kMemory);
            const glm::vec2 p = spot.position + spot.velocity * since;
            if (grid_.isOpen(p)) guesses.push_back(p);
            else guesses.push_back(spot.position);
        }
        if (auto guess = nearestUnsearched(guesses, s.me)) return walker_.toward(v, *guess, 0.3f);
        if (s.time - explorePlanned_ > 1.0f || glm::distance(s.me, explore_) < 0.6f) {
            explorePlanned_ = s.time;
            explore_ = nearestUnsearchedGround(s.me);
        }
        return walker_.toward(v, explore_, 0.3f);
    }

private:
    struct Spot {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float at = 0;
    };

    // While the crowd is shown: where each member is and which way it walks.
    void see(const Sight& s) {
        if (s.crowdShown.empty()) return;
        std::vector<Spot> now;
        for (glm::vec2 p : s.crowdShown) {
            Spot spot{p, glm::vec2(0.0f), s.time};
            for (const Spot& before : spots_) {
                const float dt = s.time - before.at;
                if (dt > 0.01f && dt < 1.0f && glm::distance(before.position, p) < kMatchStep) {
                    spot.velocity = (p - before.position) / dt;
                    break;
                }
            }
            now.push_back(spot);
        }
        spots_ = now;
        std::fill(searched_.begin(), searched_.end(), 0);   // what was searched before the crowd hid says nothing
    }

    void markSearched(glm::vec2 me) {
        const int r = int(kSearched / WalkGrid::kCell);
        const int mc = grid_.cellOf(me), mx = mc % grid_.width(), mz = mc / grid_.width();
        for (int z = std::max(0, mz - r); z <= std::min(grid_.height() - 1, mz + r); ++z)
            for (int x = std::max(0, mx - r); x <= std::min(grid_.width() - 1, mx + r); ++x)
                if ((x - mx) * (x - mx) + (z - mz) * (z - mz) <= r * r) searched_[size_t(z * grid_.width() + x)] = 1;
    }

    bool searched(glm::vec2 p) const { return searched_[size_t(grid_.cellOf(p))] != 0; }

    std::optional<glm::vec2> nearestUnsearched(const std::vector<glm::vec2>& points, glm::vec2 me) const {
        std::optional<glm::vec2> best;
        float bestD = std::numeric_limits<float>::max();
        for (glm::vec2 p : points) {
            if (searched(p)) continue;
            const float d = glm::distance(p, me);
            if (d < bestD) bestD = d, best = p;
        }
        return best;
    }

    glm::vec2 nearestUnsearchedGround(glm::vec2 me) {
        grid_.distancesFrom(me, fromMe_);
        int bestSteps = std::numeric_limits<int>::max();
        for (size_t c = 0; c < fromMe_.size(); ++c)
            if (fromMe_[c] > 0 && !searched_[c]) bestSteps = std::min(bestSteps, fromMe_[c]);
        if (bestSteps == std::numeric_limits<int>::max()) {   // all searched: start again
            std::fill(searched_.begin(), searched_.end(), 0);
            return me;
        }
        std::vector<int> near;
        for (size_t c = 0; c < fromMe_.size(); ++c)
            if (fromMe_[c] > 0 && !searched_[c] && fromMe_[c] <= bestSteps + kPickAmong) near.push_back(int(c));
        return grid_.centreOf(near[size_t(chance() * double(near.size())) % near.size()]);
    }

    // Warmer or colder: the readings taken on the way say where the member must stand (the spot
    // whose distances from where each reading was taken fit them best), and it walks there.
    Steer homeIn(const View& v, float distance) {
        const Sight& s = v.sight;
        if (!felt_.empty() && std::abs(felt_.back().distance - distance) > kJump) felt_.clear();
        felt_.push_back({s.me, distance, s.time});
        warmAt_ = s.me;
        warmSince_ = s.time;
        std::erase_if(felt_, [&](const Reading& r) { return s.time - r.at > kFeelFor; });
        if (felt_.size() < 3) {
            // Too few readings to tell: keep going the way it went (or up the screen), and
            // turn back when it grows colder.
            if (glm::length(heading_) < 0.1f) heading_ = {0, float(turn_)};
            if (felt_.size() == 2 && felt_[1].distance > felt_[0].distance) heading_ = -heading_;
            return walker_.toward(v, s.me + heading_ * 2.0f, 0.1f);
        }
        const int r = int((kClosenessReach + 0.5f) / WalkGrid::kCell);
        const int mc = grid_.cellOf(s.me), mx = mc % grid_.width(), mz = mc / grid_.width();
        float bestMiss = std::numeric_limits<float>::max();
        glm::vec2 best = s.me;
        for (int z = std::max(0, mz - r); z <= std::min(grid_.height() - 1, mz + r); ++z)
            for (int x = std::max(0, mx - r); x <= std::min(grid_.width() - 1, mx + r); ++x) {
                const glm::vec2 p = grid_.centreOf(z * grid_.width() + x);
                if (!grid_.isOpen(p)) continue;
                float miss = 0;
                for (const Reading& reading : felt_) {
                    const float m = glm::distance(p, reading.from) - reading.distance;
                    miss += m * m;
                }
                if (miss < bestMiss) bestMiss = miss, best = p;
            }
        if (glm::distance(best, s.me) > 0.2f) heading_ = glm::normalize(best - s.me);
        return walker_.toward(v, best, 0.0f);
    }

    struct Reading {
        glm::vec2 from{0.0f};
        float distance = 0;
        float at = 0;
    };

    const WalkGrid& grid_;
    Walker walker_;
    std::vector<Spot> spots_;
    std::vector<unsigned char> searched_;
    std::vector<int> fromMe_;
    // 0 <= x < 1, from the player's own seed.
    double chance() { return double(random_() >> 11) * 0x1.0p-53; }

    std::vector<Reading> felt_;
    std::mt19937_64 random_;
    float startAfter_ = 0, firstLook_ = -1;
    std::optional<glm::vec2> warmAt_;   // where the cue was last felt
    float warmSince_ = 0;
    glm::vec2 explore_{0.0f}, heading_{0.0f};
    float explorePlanned_ = -10;
    int turn_ = 1;
};

}  // namespace

std::unique_ptr<Bot> makeReadBot(const WalkGrid& grid, uint64_t seed) { return std::make_unique<ReadBot>(grid, seed); }

}  // namespace balance
