/*
 * Keeps the list of enabled agents and moves their objects with the crowd. Agents may join before
 * there is a mesh; build then makes mesh and crowd and enters the waiting ones. Each advance first
 * carries outside moves into the crowd, then updates it, then writes positions and headings back.
 * An agent's listed_ is its index in agents_, so whatever reorders that list must renumber it.
 */
#include "platform/components/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/components/NavAgent.h"
#include "platform/components/UnturnedParents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace qb {

NavigationSystem::~NavigationSystem() {
    for (NavAgent* a : agents_)
        if (a) {
            // An agent may outlive the system: with nav_ null its calls fall back on its own
            // fields.
            a->crowdId_ = -1;
            a->listed_ = -1;
            a->nav_ = nullptr;
        }
}

namespace {
// Room beyond what the level announced, for what joins later (a spawned character) before the
// crowd has to grow.
constexpr int kRoomToJoin = 8;
}  // namespace

bool NavigationSystem::build(const NavGeometry& geometry, std::string* error, int expectedAgents) {
    // Closes the gaps first, so the loops below can use every pointer without a null test.
    compact();
    // Ids belong to the old crowd. Cleared here, they also leave the agents outside any crowd if
    // the build fails.
    for (NavAgent* a : agents_) a->crowdId_ = -1;
    crowd_.reset();
    reportedFull_ = false;
    mesh_ = NavMesh::build(geometry, {}, error);
    if (!mesh_) return false;
    // Summed in 64 bits so that a huge expectedAgents cannot overflow before the clamp; 10 waiting
    // and 30 expected make room for 48.
    const long long room = static_cast<long long>(agents_.size()) + std::max(expectedAgents, 0) + kRoomToJoin;
    crowd_ = std::make_unique<NavCrowd>(*mesh_, static_cast<int>(std::min<long long>(room, NavCrowd::kMostAgents)), 1.0f);
    for (NavAgent* a : agents_) addToCrowd(*a);
    return true;
}

void NavigationSystem::addToCrowd(NavAgent& a) {
    if (!crowd_) return;
    const glm::vec3 p = a.transform().position();
    a.crowdId_ = crowd_->addAgent(p, a.radius, a.speed_);
    if (a.crowdId_ < 0) {  // past what Detour can hold: the agent stands
        if (!reportedFull_) {
            reportedFull_ = true;
            const std::string line = "Navigation: the crowd holds at most " + std::to_string(NavCrowd::kMostAgents) +
                                     " agents; the others stand (give the level fewer walkers)";
            engine_.log().line(line);
        }
        return;
    }
    // A new crowd agent is given only place, radius and speed, so the rest is set again from the
    // fields.
    crowd_->setStopped(a.crowdId_, a.stopped_);
    if (a.hasDestination_) crowd_->setDestination(a.crowdId_, a.destination_);
    a.poseVersion_ = a.transform().version();
}

void NavigationSystem::join(NavAgent& a) {
    if (a.listed_ < 0) {
        a.listed_ = static_cast<int>(agents_.size());
        a.nav_ = this;
        agents_.push_back(&a);
    }
    if (a.crowdId_ < 0) addToCrowd(a);
}

void NavigationSystem::leave(NavAgent& a) {
    if (crowd_ && a.crowdId_ >= 0) crowd_->removeAgent(a.crowdId_);
    a.crowdId_ = -1;
    if (a.listed_ < 0) return;
    agents_[static_cast<size_t>(a.listed_)] = nullptr;
    a.listed_ = -1;
    a.nav_ = nullptr;
    // With five entries, the third leave compacts: 3 * 2 > 5.
    if (++gaps_ * 2 > agents_.size()) compact();
}

void NavigationSystem::compact() {
    std::erase(agents_, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->listed_ = static_cast<int>(i);
    gaps_ = 0;
}

void NavigationSystem::forget(Component& c) {
    if (auto* a = dynamic_cast<NavAgent*>(&c)) leave(*a);
}

void NavigationSystem::advance(double gameSeconds) {
    if (!crowd_ || gameSeconds <= 0) return;
    // Objects moved by game code warp their agents before the crowd moves.
    for (NavAgent* a : agents_) {
        if (!a || a->crowdId_ < 0) continue;
        Transform& t = a->transform();
        if (t.version() != a->poseVersion_) crowd_->warp(a->crowdId_, t.position());
    }
    crowd_->update(gameSeconds);
    for (NavAgent* a : agents_) {
        if (!a || a->crowdId_ < 0) continue;
        Transform& t = a->transform();
        glm::vec3 offset(0.0f);
        const bool plain = unturnedParents(t, offset);
        const glm::vec3 before = plain ? t.localPosition() + offset : t.position();
        const glm::vec3 now = crowd_->position(a->crowdId_);
        // An unmoved agent's transform is not written, so its change count stays and its
        // collider's stamp can still match.
        if (now != before) {
            if (plain)
                t.setLocalPosition(now - offset);
            else
                t.setPosition(now);
            const glm::vec3 v = crowd_->velocity(a->crowdId_);
            // Face the way of walking, as characters do; a turn only, never a tilt.
            if (v.x * v.x + v.z * v.z > 1e-4f) {
                glm::vec3 e = t.localEulerAngles();
                // Yaw is measured from +Z towards +X: a velocity of (2, 0, 0) gives 90 degrees.
                e.y = glm::degrees(std::atan2(v.x, v.z));
                t.setLocalEulerAngles(e);
            }
        }
        // Counts the writes above as seen; otherwise the next advance would take them for an
        // outside move and warp.
        a->poseVersion_ = t.version();
    }
}

}  // namespace qb
