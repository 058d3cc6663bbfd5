#include "platform/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathQueue.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "platform/core/Expect.h"
#include "platform/core/Log.h"

namespace qb {
namespace {

constexpr int kMaxPath = 256;           // polygons; the size of Detour's corridor
constexpr int kMaxStraightPath = 128;   // corners counted for the remaining distance
constexpr float kOnTarget = 1.0e-4f;    // closer than this to the goal is standing on it
constexpr float kMinRemaining = 1.0e-4f;  // what is left before arrival is never below this
// Full speed within a tenth of a second; gentler acceleration makes avoidance smoother
// but agents would then lag behind speed x dt.
constexpr float kAccelerationPerSpeed = 10.0f;  // per second
constexpr float kMinAcceleration = 8.0f;        // world units per second squared

constexpr unsigned char kWalkingFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                        DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
constexpr unsigned char kStandingFlags = 0;
// The final approach heads straight for the goal without velocity sampling. Detour's
// sampling penalises reaching the mesh edge soon (time-to-impact weight 2.5 over a 2.5 s
// horizon against 2.0 for leaving the desired velocity): walking straight at a goal that lies
// on the edge stalls once the edge is about 0.6 s away, and the agent creeps short of it.
constexpr unsigned char kApproachFlags = 0;
constexpr float kEdgeShyTime = 0.75f;  // seconds; a margin over that 0.6 s
constexpr float kClearanceProbe = 10.0f;  // furthest clearance measured, world units
constexpr float kEdgeSlack = 0.05f;  // a wall this close before the goal is the goal's own edge

glm::vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

void stopMoving(dtCrowdAgent* ag) {
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    ag->desiredSpeed = 0;
}

float acceleration(float speed) { return std::max(kMinAcceleration, speed * kAccelerationPerSpeed); }

// Everything Detour keeps of an agent, into the same slot of a larger crowd. The corridor owns
// its polygons, so it is rebuilt rather than copied; a path search waiting in the old crowd's
// queue is asked for again (the new crowd's queue knows nothing of it).
void copyAgent(const dtCrowdAgent& from, dtCrowdAgent& to) {
    to.state = from.state;
    to.partial = from.partial;
    const dtPathCorridor& c = from.corridor;
    to.corridor.reset(c.getFirstPoly(), c.getPos());
    if (c.getPathCount() > 0) to.corridor.setCorridor(c.getTarget(), c.getPath(), c.getPathCount());
    // Detour forbids copying the wall segments it collected (plain numbers, no pointers): a copy
    // of the bytes keeps them, where a reset would collect them again from another place.
    static_assert(std::is_standard_layout_v<dtLocalBoundary>);
    std::memcpy(static_cast<void*>(&to.boundary), &from.boundary, sizeof(dtLocalBoundary));
    to.topologyOptTime = from.topologyOptTime;
    std::copy(std::begin(from.neis), std::end(from.neis), std::begin(to.neis));
    to.nneis = from.nneis;
    to.desiredSpeed = from.desiredSpeed;
    dtVcopy(to.npos, from.npos);
    dtVcopy(to.disp, from.disp);
    dtVcopy(to.dvel, from.dvel);
    dtVcopy(to.nvel, from.nvel);
    dtVcopy(to.vel, from.vel);
    to.params = from.params;
    std::copy(std::begin(from.cornerVerts), std::end(from.cornerVerts), std::begin(to.cornerVerts));
    std::copy(std::begin(from.cornerFlags), std::end(from.cornerFlags), std::begin(to.cornerFlags));
    std::copy(std::begin(from.cornerPolys), std::end(from.cornerPolys), std::begin(to.cornerPolys));
    to.ncorners = from.ncorners;
    to.targetState = from.targetState;
    if (to.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) to.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
    to.targetRef = from.targetRef;
    dtVcopy(to.targetPos, from.targetPos);
    to.targetPathqRef = DT_PATHQ_INVALID;
    to.targetReplan = from.targetReplan;
    to.targetReplanTime = from.targetReplanTime;
}

}  // namespace

void NavCrowd::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavCrowd::NavCrowd(NavMesh& mesh, int maxAgents, float maxAgentRadius)
    : mesh_(mesh), maxAgentRadius_(maxAgentRadius) {
    QB_EXPECT(maxAgents >= 1 && maxAgents <= kMostAgents, "make a crowd of 1 to NavCrowd::kMostAgents agents");
    QB_EXPECT(maxAgentRadius > 0, "give the crowd a largest agent radius above 0");
    maxAgents = std::clamp(maxAgents, 1, kMostAgents);
    maxAgentRadius_ = std::max(maxAgentRadius, 0.01f);
    crowd_.reset(dtAllocCrowd());
    const bool ready = crowd_ && crowd_->init(maxAgents, maxAgentRadius_, &mesh_.detourMesh());
    if (!ready) {
        logLine("Navigation: no memory for a crowd of " + std::to_string(maxAgents) +
                " agents; nobody walks (close other programs, or give the level fewer walkers)");
        crowd_.reset();  // addAgent reports -1 from here on
        return;
    }
    agents_.resize(static_cast<size_t>(maxAgents));
    setUpAvoidance();
}

// Medium-quality adaptive sampling: 5 directions x 2 rings, refined twice. Detour's default
// (7 x 2, refined five times) costs about twice as much for little visible gain.
void NavCrowd::setUpAvoidance() {
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
}

bool NavCrowd::reserve(int capacity) {
    if (!crowd_ || capacity > kMostAgents) return false;
    if (capacity <= maxAgents()) return true;
    std::unique_ptr<dtCrowd, CrowdDeleter> next(dtAllocCrowd());
    if (!next || !next->init(capacity, maxAgentRadius_, &mesh_.detourMesh())) return false;
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
        next->setObstacleAvoidanceParams(i, crowd_->getObstacleAvoidanceParams(i));
    // Detour puts a new agent in its first free slot: adding in id order, with stand-ins for
    // the free ids, keeps every id.
    const dtCrowdAgentParams standIn = agentParams(maxAgentRadius_, 0.0f);
    for (int id = 0; id < usedEnd_; ++id) {
        const dtCrowdAgent* from = crowd_->getAgent(id);
        const bool used = agents_[static_cast<size_t>(id)].used;
        if (next->addAgent(from->npos, used ? &from->params : &standIn) != id) return false;
        if (used) copyAgent(*from, *next->getEditableAgent(id));
    }
    for (int id = 0; id < usedEnd_; ++id)
        if (!agents_[static_cast<size_t>(id)].used) next->removeAgent(id);
    crowd_ = std::move(next);
    agents_.resize(static_cast<size_t>(capacity));
    return true;
}

NavCrowd::~NavCrowd() = default;

dtCrowdAgentParams NavCrowd::agentParams(float radius, float speed) const {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(radius, 0.01f, maxAgentRadius_);
    p.height = mesh_.settings().agentHeight;
    p.maxSpeed = std::max(speed, 0.0f);
    p.maxAcceleration = acceleration(p.maxSpeed);
    p.collisionQueryRange = p.radius * 8.0f;    // Detour's suggestion
    p.pathOptimizationRange = p.radius * 30.0f;  // Detour's suggestion
    p.separationWeight = 0.0f;
    p.updateFlags = kWalkingFlags;  // addAgent's agent stands until it has a path
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

bool NavCrowd::check(int id) const {
    const bool ok = id >= 0 && id < maxAgents() && agents_[static_cast<size_t>(id)].used;
    QB_EXPECT(ok, "use a navigation agent's id only between its addAgent and its removeAgent");
    return ok;
}

bool NavCrowd::hasAgent(int id) const {
    return id >= 0 && id < maxAgents() && agents_[static_cast<size_t>(id)].used;
}

int NavCrowd::addAgent(glm::vec3 position, float radius, float speed) {
    if (!crowd_) return -1;
    QB_EXPECT(radius > 0 && radius <= maxAgentRadius_ + 1e-6f,
              "give a navigation agent a radius above 0 and at most the crowd's largest");
    if (agentCount_ >= maxAgents() && !reserve(std::min(kMostAgents, 2 * maxAgents()))) return -1;
    const dtCrowdAgentParams params = agentParams(radius, speed);
    const int id = crowd_->addAgent(glm::value_ptr(position), &params);
    if (id < 0) return -1;
    usedEnd_ = std::max(usedEnd_, id + 1);
    Agent& a = agents_[static_cast<size_t>(id)];
    a = Agent{};
    a.used = true;
    a.speed = params.maxSpeed;
    ++agentCount_;
    warp(id, position);  // our own placement rules, not Detour's smaller search box
    return id;
}

void NavCrowd::removeAgent(int id) {
    if (!check(id)) return;
    crowd_->removeAgent(id);
    agents_[static_cast<size_t>(id)] = Agent{};
    --agentCount_;
    while (usedEnd_ > 0 && !agents_[static_cast<size_t>(usedEnd_ - 1)].used) --usedEnd_;
}

void NavCrowd::setFlags(int id, unsigned char flags) {
    crowd_->getEditableAgent(id)->params.updateFlags = flags;
}

// Stopped, disabled and off-mesh agents sit in Detour's "invalid" state: the crowd skips
// them entirely (no steering, no integration, no collision push, no path upkeep) yet still
// lists them as neighbours, so walking agents steer around them. Their corridor is kept.
void NavCrowd::applyFrozen(int id) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    if (isFrozen(agents_[static_cast<size_t>(id)])) {
        ag->state = DT_CROWDAGENT_STATE_INVALID;
        stopMoving(ag);
    } else {
        ag->state = DT_CROWDAGENT_STATE_WALKING;
    }
}

void NavCrowd::standUnreachable(int id) {
    Agent& a = agents_[static_cast<size_t>(id)];
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    crowd_->resetMoveTarget(id);
    stopMoving(ag);
    ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
    a.motion = Motion::Unreachable;
    a.goal = a.target;
    a.goalRef = 0;
    setFlags(id, kStandingFlags);
}

// Puts the agent exactly on its goal and ends the walk.
void NavCrowd::land(int id) {
    Agent& a = agents_[static_cast<size_t>(id)];
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    crowd_->resetMoveTarget(id);
    stopMoving(ag);
    dtVcopy(ag->npos, glm::value_ptr(a.goal));
    ag->corridor.reset(a.goalRef, ag->npos);
    ag->ncorners = 0;
    a.motion = Motion::Idle;
    a.hasDestination = false;
    a.arriving = false;
    setFlags(id, kStandingFlags);
    applyFrozen(id);
    stale(id);
}

// Plans the path to a.target at once and hands Detour the finished corridor, instead of
// requestMoveTarget, whose search runs over later updates.
void NavCrowd::plan(int id) {
    Agent& a = agents_[static_cast<size_t>(id)];
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    a.arriving = false;
    a.cornersFresh = false;
    stale(id);
    dtPolyRef goalRef = 0;
    glm::vec3 goal;
    if (!a.onMesh || !mesh_.findNearest(a.target, goalRef, goal)) return standUnreachable(id);
    const glm::vec3 start = toVec(ag->npos);
    a.goal = goal;
    a.goalRef = goalRef;
    if (glm::distance(start, goal) <= kOnTarget) return land(id);
    float clearance = kClearanceProbe;
    float hit[3], normal[3];
    mesh_.query().findDistanceToWall(goalRef, glm::value_ptr(goal), kClearanceProbe, &mesh_.filter(),
                                     &clearance, hit, normal);
    a.goalClearance = clearance;

    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtStatus status = mesh_.query().findPath(ag->corridor.getFirstPoly(), goalRef,
                                                   glm::value_ptr(start), glm::value_ptr(goal),
                                                   &mesh_.filter(), path, &count, kMaxPath);
    // A partial result means the search ran out of ways before the goal's polygon: walled
    // off or on another island. A path that only overflowed the buffer is still good.
    const bool complete = count > 0 && !dtStatusFailed(status) &&
                          !dtStatusDetail(status, DT_PARTIAL_RESULT) &&
                          (path[count - 1] == goalRef || dtStatusDetail(status, DT_BUFFER_TOO_SMALL));
    if (!complete) return standUnreachable(id);

    ag->corridor.setCorridor(glm::value_ptr(goal), path, count);
    ag->boundary.reset();
    ag->partial = false;
    ag->targetRef = goalRef;
    dtVcopy(ag->targetPos, glm::value_ptr(goal));
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->ncorners = 0;
    ag->topologyOptTime = 0;
    a.motion = Motion::Following;
    setFlags(id, kWalkingFlags);
}

float NavCrowd::setDestination(int id, glm::vec3 target) {
    if (!check(id)) return 0.0f;
    Agent& a = agents_[static_cast<size_t>(id)];
    if (!a.enabled) return remainingDistance(id);
    a.target = target;
    a.hasDestination = true;
    plan(id);
    return remainingDistance(id);
}

glm::vec3 NavCrowd::destination(int id) const {
    return check(id) ? agents_[static_cast<size_t>(id)].target : glm::vec3(0.0f);
}

bool NavCrowd::hasDestination(int id) const {
    return check(id) && agents_[static_cast<size_t>(id)].hasDestination;
}

bool NavCrowd::hasPath(int id) const {
    if (!check(id)) return false;
    const Motion m = agents_[static_cast<size_t>(id)].motion;
    return m == Motion::Following || m == Motion::Approaching;
}

void NavCrowd::setSpeed(int id, float speed) {
    if (!check(id)) return;
    speed = std::max(speed, 0.0f);
    agents_[static_cast<size_t>(id)].speed = speed;
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    ag->params.maxSpeed = speed;
    ag->params.maxAcceleration = acceleration(speed);
}

float NavCrowd::speed(int id) const { return check(id) ? agents_[static_cast<size_t>(id)].speed : 0.0f; }

void NavCrowd::setStopped(int id, bool stopped) {
    if (!check(id)) return;
    agents_[static_cast<size_t>(id)].stopped = stopped;
    applyFrozen(id);
}

bool NavCrowd::isStopped(int id) const { return check(id) && agents_[static_cast<size_t>(id)].stopped; }

void NavCrowd::setEnabled(int id, bool enabled) {
    if (!check(id)) return;
    agents_[static_cast<size_t>(id)].enabled = enabled;
    applyFrozen(id);
}

bool NavCrowd::enabled(int id) const { return check(id) && agents_[static_cast<size_t>(id)].enabled; }

void NavCrowd::warp(int id, glm::vec3 position) {
    if (!check(id)) return;
    Agent& a = agents_[static_cast<size_t>(id)];
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    dtPolyRef ref = 0;
    glm::vec3 onMesh = position;
    a.onMesh = mesh_.findNearest(position, ref, onMesh);
    dtVcopy(ag->npos, glm::value_ptr(onMesh));
    ag->corridor.reset(a.onMesh ? ref : 0, ag->npos);
    ag->boundary.reset();
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->topologyOptTime = 0;
    crowd_->resetMoveTarget(id);
    stopMoving(ag);
    applyFrozen(id);
    if (a.hasDestination) {
        plan(id);
    } else {
        a.motion = Motion::Idle;
        a.arriving = false;
        setFlags(id, kStandingFlags);
        stale(id);
    }
}

glm::vec3 NavCrowd::position(int id) const {
    return check(id) ? toVec(crowd_->getAgent(id)->npos) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::velocity(int id) const {
    return check(id) ? toVec(crowd_->getAgent(id)->vel) : glm::vec3(0.0f);
}

bool NavCrowd::isOnMesh(int id) const { return check(id) && agents_[static_cast<size_t>(id)].onMesh; }

float NavCrowd::pathRemaining(int id) const {
    const Agent& a = agents_[static_cast<size_t>(id)];
    const dtPathCorridor& c = crowd_->getAgent(id)->corridor;
    float corners[kMaxStraightPath * 3];
    int count = 0;
    mesh_.query().findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), corners,
                                   nullptr, nullptr, &count, kMaxStraightPath);
    glm::vec3 from = toVec(c.getPos());
    float length = 0.0f;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 p = toVec(&corners[i * 3]);
        length += glm::distance(from, p);
        from = p;
    }
    // Past the last corner counted (a long path or a corridor cut short): straight on.
    length += glm::distance(from, a.goal);
    return length;
}

float NavCrowd::remainingDistance(int id) const {
    if (!check(id)) return 0.0f;
    const Agent& a = agents_[static_cast<size_t>(id)];
    if (a.cachedAt == epoch_) return a.cachedRemaining;
    const glm::vec3 here = toVec(crowd_->getAgent(id)->npos);
    float left = 0.0f;
    switch (a.motion) {
    case Motion::Idle: left = 0.0f; break;
    case Motion::Unreachable: left = glm::distance(here, a.target); break;
    case Motion::Approaching: left = glm::distance(here, a.goal); break;
    case Motion::Following: left = pathRemaining(id); break;
    }
    if (a.motion != Motion::Idle) left = std::max(left, kMinRemaining);
    a.cachedRemaining = left;
    a.cachedAt = epoch_;
    return left;
}

bool NavCrowd::remainingDistanceBelow(int id, float limit) const {
    if (!check(id)) return 0.0f < limit;
    const Agent& a = agents_[static_cast<size_t>(id)];
    if (a.cachedAt != epoch_ && a.motion == Motion::Following) {
        const dtPathCorridor& c = crowd_->getAgent(id)->corridor;
        const float straight = std::max(glm::distance(toVec(c.getPos()), toVec(c.getTarget())), kMinRemaining);
        if (straight >= limit) return false;
    }
    return remainingDistance(id) < limit;
}

bool NavCrowd::lineIsClear(int id, const glm::vec3& to) const {
    const dtCrowdAgent* ag = crowd_->getAgent(id);
    float t = 0.0f;
    float normal[3];
    dtPolyRef visited[16];
    int nvisited = 0;
    const dtStatus status = mesh_.query().raycast(ag->corridor.getFirstPoly(), ag->npos,
                                                  glm::value_ptr(to), &mesh_.filter(), &t, normal,
                                                  visited, &nvisited, 16);
    if (dtStatusFailed(status)) return false;
    // t stays at FLT_MAX when nothing is hit before the end point. A goal on the mesh edge
    // is "hit" a hair before it: that counts as reaching it.
    const float length = glm::distance(toVec(ag->npos), to);
    return t >= 1.0f || (1.0f - t) * length <= kEdgeSlack;
}

void NavCrowd::steerApproach(int id) {
    const Agent& a = agents_[static_cast<size_t>(id)];
    const dtCrowdAgent* ag = crowd_->getAgent(id);
    glm::vec3 dir = a.goal - toVec(ag->npos);
    dir.y = 0.0f;
    const float len = glm::length(dir);
    const glm::vec3 vel = len > 0.0f ? dir * (a.speed / len) : glm::vec3(0.0f);
    crowd_->requestMoveVelocity(id, glm::value_ptr(vel));
}

void NavCrowd::update(double dt) {
    if (!crowd_ || !(dt > 0.0)) return;
    const float step = static_cast<float>(dt);
    ++epoch_;

    // Before Detour moves anyone: who lands this step, who starts the final approach.
    for (int id = 0; id < usedEnd_; ++id) {
        Agent& a = agents_[static_cast<size_t>(id)];
        if (!a.used || isFrozen(a)) continue;
        if (a.motion != Motion::Following && a.motion != Motion::Approaching) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(id);
        const float reach = a.speed * step;
        const float dist = glm::distance(toVec(ag->npos), a.goal);
        // Detour brakes within two radii of the goal, and shies from a goal by the mesh
        // edge further out; from there on we go straight at full speed instead.
        const float approach =
            std::max(2.0f * ag->params.radius, kEdgeShyTime * a.speed - a.goalClearance) + reach;
        if (a.motion == Motion::Following) {
            // Detour's corners from its last update: the goal is the next (or only) corner.
            const bool goalInSight =
                a.cornersFresh && (ag->ncorners == 0 ||
                                   (ag->ncorners == 1 && (ag->cornerFlags[0] & DT_STRAIGHTPATH_END)));
            if (!goalInSight || dist > approach) continue;
            a.motion = Motion::Approaching;
            setFlags(id, kApproachFlags);
        } else if (dist > approach + ag->params.radius || !lineIsClear(id, a.goal)) {
            plan(id);  // pushed off the straight line: walk the path again
            continue;
        }
        if (dist <= reach + kOnTarget) {
            // Lands this step: held still while Detour updates, then put on the goal.
            a.arriving = true;
            ag->state = DT_CROWDAGENT_STATE_INVALID;
            stopMoving(ag);
        } else {
            steerApproach(id);
        }
    }

    crowd_->update(step, nullptr);

    for (int id = 0; id < usedEnd_; ++id) {
        Agent& a = agents_[static_cast<size_t>(id)];
        if (!a.used) continue;
        if (a.arriving) {
            land(id);
            continue;
        }
        if (isFrozen(a)) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(id);
        a.cornersFresh = true;
        if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
            a.onMesh = false;  // Detour lost the mesh under it
        } else if (a.motion == Motion::Following && ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            standUnreachable(id);  // Detour's own re-plan found no way
        }
    }
}

}  // namespace qb
