#pragma once
// A plain dtCrowd doing the navigation work of the game's crowd, and nothing else: the reference
// the game's frame is measured against.
//
// Recipe:
//   const BareSettings s = BareSettings::of(*nav.crowd());            // the game crowd's settings
//   BareDetourCrowd bare(nav.mesh()->detourMesh(), s, walkers, targets);  // the same mesh, once
//   every frame:  bare.step(1.0 / 60);   // dtCrowd::update, then the arrived take new points
//
// Exactly the game's settings: the agents' Detour parameters come from the game's crowd
// (radius, height, speed, acceleration, collision and path-optimisation ranges, separation,
// update flags), and so do the avoidance sampling and the crowd's largest agent radius (which
// sizes Detour's neighbour grid). A walker that stands in the game (stopped, arrived, without a
// destination) stands here too, with the game's standing flags: no steering, no avoidance.
// The crowd is sized to the walkers, as a program written for this level would be.
//
// Paths are planned in full when a destination is given (findPath on the same mesh, node pool
// as the game's), and that planning is timed as part of the step: Detour's own request queue
// searches 8 paths at a time, 100 nodes per update, so with walks across a large level most
// bare agents would stand waiting for a path and the reference would do less work than the
// game. Arrival is the plain straight-line test: a crowd member within 1 unit of its goal takes
// the next target point in turn, a seeker within 0.25 a random one.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathQueue.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <glm/glm.hpp>

#include "platform/nav/NavCrowd.h"

namespace benchnav {

// A navigation agent of the match as it stands at the start of a measured block.
struct Walker {
    glm::vec3 position;
    glm::vec3 destination;
    float radius, speed;
    bool walking;   // has a destination it has not reached, not stopped
    bool seeker;
};

struct BareSettings {
    float maxAgentRadius = 1.0f;
    dtObstacleAvoidanceParams avoidance{};
    // The parameters of a walking agent and the flags of a standing one, for a given radius and speed.
    const qb::NavCrowd* game = nullptr;
    unsigned char standingFlags = 0;   // the game's crowd steers a standing agent not at all
    int queryNodes = 2048;
    glm::vec3 searchExtents{2.0f, 4.0f, 2.0f};   // where a destination is looked for on the mesh

    static BareSettings of(qb::NavCrowd& game, const qb::NavMesh& mesh) {
        BareSettings s;
        dtCrowd& c = game.detourCrowd();
        s.maxAgentRadius = c.getQueryHalfExtents()[0] / 2.0f;   // Detour keeps 2 x the radius there
        s.avoidance = *c.getObstacleAvoidanceParams(0);
        s.game = &game;
        s.queryNodes = std::clamp(mesh.polygonCount() + 64, 2048, 65534);   // as the game's mesh query
        s.searchExtents = mesh.searchHalfExtents();
        return s;
    }
    dtCrowdAgentParams walking(float radius, float speed) const { return game->agentParams(radius, speed); }

    void print() const {
        const dtCrowdAgentParams p = walking(0.4f, 2.5f);
        std::printf("  the game's crowd settings (both sides): radius %.2f, height %.2f, acceleration %.1f at speed 2.5,\n"
                    "  collision query range %.2f, path optimisation range %.1f, separation %.1f, walking flags 0x%02x,\n"
                    "  standing flags 0x%02x, avoidance %d x %d refined %d times, largest agent radius %.2f\n",
                    p.radius, p.height, p.maxAcceleration, p.collisionQueryRange, p.pathOptimizationRange,
                    p.separationWeight, p.updateFlags, standingFlags, avoidance.adaptiveDivs, avoidance.adaptiveRings,
                    avoidance.adaptiveDepth, maxAgentRadius);
    }
};

class BareDetourCrowd {
public:
    BareDetourCrowd(dtNavMesh& mesh, const BareSettings& settings, const std::vector<Walker>& walkers,
                    const std::vector<glm::vec3>& targets)
        : settings_(settings), walkers_(walkers), targets_(targets), goals_(walkers.size()) {
        crowd_ = dtAllocCrowd();
        crowd_->init(std::max<int>(1, static_cast<int>(walkers.size())), settings.maxAgentRadius, &mesh);
        crowd_->setObstacleAvoidanceParams(0, &settings.avoidance);
        query_ = dtAllocNavMeshQuery();
        query_->init(&mesh, settings.queryNodes);
        for (size_t i = 0; i < walkers_.size(); ++i) {
            const Walker& w = walkers_[i];
            dtCrowdAgentParams params = settings_.walking(w.radius, w.speed);
            if (!w.walking) params.updateFlags = settings_.standingFlags;
            ids_.push_back(crowd_->addAgent(&w.position.x, &params));
            if (w.walking) send(i, w.destination);
        }
    }
    ~BareDetourCrowd() {
        dtFreeNavMeshQuery(query_);
        dtFreeCrowd(crowd_);
    }
    BareDetourCrowd(const BareDetourCrowd&) = delete;
    BareDetourCrowd& operator=(const BareDetourCrowd&) = delete;

    void step(double dt) {
        crowd_->update(static_cast<float>(dt), nullptr);
        for (size_t i = 0; i < ids_.size(); ++i) {
            if (!walkers_[i].walking || ids_[i] < 0) continue;
            const float* p = crowd_->getAgent(ids_[i])->npos;
            const float dx = p[0] - goals_[i].x, dz = p[2] - goals_[i].z;
            const float near = walkers_[i].seeker ? 0.25f : 1.0f;
            if (dx * dx + dz * dz < near * near)
                send(i, walkers_[i].seeker ? targets_[pick() % targets_.size()] : targets_[next_++ % targets_.size()]);
        }
    }

    int agentCount() const {
        int n = 0;
        for (int id : ids_) n += id >= 0;
        return n;
    }

    int walkingCount() const {
        int n = 0;
        for (size_t i = 0; i < ids_.size(); ++i) {
            if (ids_[i] < 0) continue;
            const float* v = crowd_->getAgent(ids_[i])->vel;
            if (v[0] * v[0] + v[2] * v[2] > 1e-4f) ++n;
        }
        return n;
    }

private:
    // The path at once, handed to Detour as a finished corridor.
    void send(size_t i, glm::vec3 to) {
        if (ids_[i] < 0) return;
        dtCrowdAgent* ag = crowd_->getEditableAgent(ids_[i]);
        const dtQueryFilter* filter = crowd_->getFilter(0);
        dtPolyRef ref = 0;
        float nearest[3];
        query_->findNearestPoly(&to.x, &settings_.searchExtents.x, filter, &ref, nearest);
        goals_[i] = to;
        if (!ref || !ag->corridor.getFirstPoly()) return;
        dtPolyRef path[256];
        int count = 0;
        query_->findPath(ag->corridor.getFirstPoly(), ref, ag->npos, nearest, filter, path, &count, 256);
        if (count == 0) return;
        ag->corridor.setCorridor(nearest, path, count);
        ag->boundary.reset();
        ag->partial = false;
        ag->targetRef = ref;
        dtVcopy(ag->targetPos, nearest);
        ag->targetPathqRef = DT_PATHQ_INVALID;
        ag->targetReplan = false;
        ag->targetReplanTime = 0;
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    }
    // SplitMix64: the seekers' random target points, the same on every machine.
    uint64_t pick() {
        uint64_t z = (seed_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    BareSettings settings_;
    dtCrowd* crowd_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::vector<Walker> walkers_;
    const std::vector<glm::vec3>& targets_;
    std::vector<int> ids_;
    std::vector<glm::vec3> goals_;
    size_t next_ = 0;
    uint64_t seed_ = 11;
};

}  // namespace benchnav
