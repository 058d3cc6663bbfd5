#pragma once
// Agents walking on a NavMesh: DetourCrowd steering with paths planned at once, exact
// arrival, and the stop / enable / warp rules the game's navigation agents rely on.
//
// Recipe:
//   qb::NavCrowd crowd(*mesh, 256);                       // room for 256; grows when it fills
//   int id = crowd.addAgent(spawn, 0.4f, 3.5f);            // -1 only past 16,383 agents
//   float left = crowd.setDestination(id, target);         // path planned now; left > 0
//   every frame:  crowd.update(gameDt);                    // 0 while the game is paused
//                 place the character at crowd.position(id)
//   arrived when  crowd.remainingDistance(id) == 0.0f      // exact, not "nearly"
//
// Promises (tests in tests/platform/nav_crowd_*.cpp hold them):
//   - setDestination plans the whole path in the call and returns the distance along it, so
//     a caller reading remainingDistance right after sees the way still to go. It is 0 only
//     when the agent already stands on the target (within 0.1 mm), which counts as arrival.
//   - Arrival: when the next step (speed x dt) would reach the target, the agent lands
//     exactly on it: position() == the target projected on the mesh (NavMesh::nearestPoint),
//     remainingDistance() == 0.0f, hasDestination() == false. Both stay so until the next
//     destination (an arrived agent can still be shoved by others; its distance stays 0).
//   - Unreachable target (nothing walkable within the mesh's searchRadius, or no way there,
//     e.g. inside a closed box or on an island walled off from the agent): the agent stops
//     where it is and its remaining distance is the straight-line distance to the target
//     (never below 0.1 mm). hasDestination() stays true; warp re-tries it.
//   - Stopped: does not move at all (not even when others push) but keeps its path;
//     clearing the flag walks on. A new destination while stopped is planned but waits.
//   - Disabled: does not move at all and ignores setDestination (which then returns the
//     current remaining distance); it keeps its path and walks on when enabled again,
//     unless it is also stopped. Each flag is changed only by its own setter.
//   - warp teleports onto the mesh (or leaves the agent where asked, standing, if nothing
//     walkable is near) and plans again to the destination it had; an agent that had
//     arrived stays arrived.
//   - Moving: speed x dt along the path (acceleration reaches full speed within 0.1 s),
//     at full speed right up to the target: the crowd's own slow-down near the goal is
//     replaced by a straight final approach without avoidance, over the last two radii
//     (longer for a goal near the mesh edge, up to 0.75 s of walking, where Detour's
//     avoidance would otherwise stall short of it). Other agents are still pushed apart.
//   - update(0) (or a negative dt) changes nothing. The same calls in the same order give
//     bit-identical positions: no threads, no clocks, no randomness.
//
// Steering choices: obstacle avoidance between walking agents (adaptive sampling, medium
// quality), turn anticipation, path shortcuts (visibility and topology); no separation
// force, which makes crowds shiver when they stand close. Agents that stand (arrived, no
// destination, unreachable) skip avoidance, so they do not fidget when others pass, but
// overlapping agents are still pushed apart. Stopped and disabled agents are parked
// outside Detour's steering: others steer around them and cannot push them.
//
// Capacity: the crowd is made with room for the agents it is told to expect; an agent that
// finds it full doubles the room (ids and every agent's walk are kept: the grown crowd moves
// them exactly as one that had room from the start would; an agent whose path Detour was
// still re-planning asks again). Size it to the level: each update's cost grows with the room,
// not only with the agents in it.
//
// Limits:
//   - Ids are the crowd's slot numbers: 0 .. maxAgents-1, reused after removeAgent, kept when the
//     crowd grows. Passing an id that is not in use is a programmer error (asserts; otherwise
//     ignored).
//   - At most 16,383 agents: Detour's neighbour grid holds four entries an agent and numbers
//     its entries in 16 bits.
//   - Paths hold at most 256 polygons (Detour's corridor); longer ones are followed as far
//     as they go and re-planned by the crowd.
//   - Two agents sent to the same point cannot both stand on it: the second stays short of
//     it (remaining distance small but above 0) until given another destination.
//   - Avoidance does not make agents give way: two meeting head-on in a gap only one agent
//     wide can hold each other up for a long time. Keep gaps between walls at least three
//     agent diameters wide where crowds pass.
//   - Radii above maxAgentRadius are clamped to it. The mesh keeps agentRadius (its build
//     setting) from walls; larger agents brush them.
//   - Not thread-safe; uses the mesh's shared query.

#include "platform/nav/NavMesh.h"

#include <DetourCrowd.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace qb {

class NavCrowd {
public:
    static constexpr int kMostAgents = 65535 / 4;

    /// maxAgents: the room to start with, 1 .. kMostAgents. maxAgentRadius: the largest radius
    /// any agent will have (> 0).
    NavCrowd(NavMesh& mesh, int maxAgents, float maxAgentRadius = 0.6f);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Places an agent on the mesh point nearest to position (see warp) with no destination.
    /// radius in world units (> 0), speed in world units per second (>= 0).
    /// Returns its id; -1 only when kMostAgents agents are already in (or memory ran out).
    int addAgent(glm::vec3 position, float radius, float speed);
    /// Makes room for `capacity` agents in all (never less than there is); false when Detour
    /// could not (out of memory), and the crowd is left as it was.
    bool reserve(int capacity);
    void removeAgent(int id);
    bool hasAgent(int id) const;

    /// Plans a path to target now and returns the remaining distance along it (see the
    /// promises above for arrival, unreachable targets and disabled agents).
    float setDestination(int id, glm::vec3 target);
    /// The target last accepted by setDestination, as given (not projected on the mesh).
    glm::vec3 destination(int id) const;
    /// True from an accepted setDestination until arrival (also while stopped, disabled or
    /// facing an unreachable target).
    bool hasDestination(int id) const;
    /// True when the destination has a path (false when unreachable or there is none).
    bool hasPath(int id) const;

    void setSpeed(int id, float speed);  ///< world units per second; negative counts as 0
    float speed(int id) const;
    void setStopped(int id, bool stopped);
    bool isStopped(int id) const;
    void setEnabled(int id, bool enabled);
    bool enabled(int id) const;

    /// Teleports the agent to the mesh point nearest to position. Off the mesh (nothing
    /// within the mesh's searchRadius) it is left at position and cannot walk until warped back.
    void warp(int id, glm::vec3 position);
    glm::vec3 position(int id) const;
    glm::vec3 velocity(int id) const;  ///< world units per second, this frame's
    bool isOnMesh(int id) const;

    /// Along the path, in world units; exactly 0.0f after arrival and without destination.
    float remainingDistance(int id) const;
    /// Exactly `remainingDistance(id) < limit`, but cheap for agents far from their goal: a path
    /// is never shorter than the straight line to its end, so those skip measuring the path.
    bool remainingDistanceBelow(int id, float limit) const;

    /// Advances every agent by dt seconds of game time.
    void update(double dt);

    /// The room: agents that fit before the crowd grows.
    int maxAgents() const { return static_cast<int>(agents_.size()); }
    int agentCount() const { return agentCount_; }
    float maxAgentRadius() const { return maxAgentRadius_; }

    /// The crowd underneath, for measuring bare Detour against this wrapper. Steering an
    /// agent through it directly bypasses the promises above.
    dtCrowd& detourCrowd() { return *crowd_; }
    /// The Detour parameters of a walking agent of this crowd, so bare Detour runs match.
    dtCrowdAgentParams agentParams(float radius, float speed) const;

private:
    enum class Motion : std::uint8_t {
        Idle,         // no destination, or arrived
        Following,    // Detour follows the planned corridor
        Approaching,  // last straight stretch, steered at full speed
        Unreachable,  // standing; the destination has no path
    };
    struct Agent {
        bool used = false;
        bool stopped = false;
        bool enabled = true;
        bool onMesh = false;
        bool hasDestination = false;
        bool cornersFresh = false;  // Detour's corners describe the current corridor
        bool arriving = false;      // lands on the goal at the end of this update
        Motion motion = Motion::Idle;
        float speed = 0.0f;
        glm::vec3 target{0.0f};  // as asked
        glm::vec3 goal{0.0f};    // target projected on the mesh
        dtPolyRef goalRef = 0;
        float goalClearance = 0.0f;  // from the goal to the mesh edge, world units
        mutable float cachedRemaining = 0.0f;
        mutable std::uint64_t cachedAt = 0;  // epoch_ the cache belongs to; 0 = stale
    };

    bool check(int id) const;
    bool isFrozen(const Agent& a) const { return a.stopped || !a.enabled || !a.onMesh; }
    void applyFrozen(int id);
    void setFlags(int id, unsigned char detourUpdateFlags);
    void plan(int id);
    void standUnreachable(int id);
    void land(int id);
    void steerApproach(int id);
    bool lineIsClear(int id, const glm::vec3& to) const;
    float pathRemaining(int id) const;
    void stale(int id) { agents_[id].cachedAt = 0; }
    void setUpAvoidance();

    struct CrowdDeleter { void operator()(dtCrowd* c) const; };

    NavMesh& mesh_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    std::vector<Agent> agents_;
    int agentCount_ = 0;
    int usedEnd_ = 0;  // one past the highest id in use: the updates look no further
    float maxAgentRadius_;
    std::uint64_t epoch_ = 1;  // advances with every update that moves agents
};

}  // namespace qb
