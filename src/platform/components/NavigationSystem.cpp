#include "platform/components/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/components/NavAgent.h"
#include "platform/core/GameObject.h"

namespace qb {

NavigationSystem::~NavigationSystem() {
    for (NavAgent* a : agents_) a->crowdId_ = -1;
}

bool NavigationSystem::build(const NavGeometry& geometry, std::string* error, int maxAgents) {
    for (NavAgent* a : agents_) a->crowdId_ = -1;
    crowd_.reset();
    mesh_ = NavMesh::build(geometry, {}, error);
    if (!mesh_) return false;
    crowd_ = std::make_unique<NavCrowd>(*mesh_, maxAgents, 1.0f);
    for (NavAgent* a : agents_) addToCrowd(*a);
    return true;
}

void NavigationSystem::addToCrowd(NavAgent& a) {
    if (!crowd_) return;
    const glm::vec3 p = a.transform().position();
    a.crowdId_ = crowd_->addAgent(p, a.radius, a.speed_);
    if (a.crowdId_ < 0) return;  // the crowd is full: the agent stands
    crowd_->setStopped(a.crowdId_, a.stopped_);
    if (a.hasDestination_) crowd_->setDestination(a.crowdId_, a.destination_);
    a.poseVersion_ = a.transform().version();
}

void NavigationSystem::join(NavAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    if (a.crowdId_ < 0) addToCrowd(a);
}

void NavigationSystem::leave(NavAgent& a) {
    if (crowd_ && a.crowdId_ >= 0) crowd_->removeAgent(a.crowdId_);
    a.crowdId_ = -1;
    std::erase(agents_, &a);
}

void NavigationSystem::forget(Component& c) {
    if (auto* a = dynamic_cast<NavAgent*>(&c)) leave(*a);
}

void NavigationSystem::advance(double gameSeconds) {
    if (!crowd_ || gameSeconds <= 0) return;
    // Objects moved by game code warp their agents before the crowd moves.
    for (NavAgent* a : agents_) {
        if (a->crowdId_ < 0) continue;
        Transform& t = a->transform();
        if (t.version() != a->poseVersion_) crowd_->warp(a->crowdId_, t.position());
    }
    crowd_->update(gameSeconds);
    for (NavAgent* a : agents_) {
        if (a->crowdId_ < 0) continue;
        Transform& t = a->transform();
        const glm::vec3 before = t.position();
        const glm::vec3 now = crowd_->position(a->crowdId_);
        if (now != before) {
            t.setPosition(now);
            const glm::vec3 v = crowd_->velocity(a->crowdId_);
            // Face the way of walking, as characters do; a turn only, never a tilt.
            if (v.x * v.x + v.z * v.z > 1e-4f) {
                glm::vec3 e = t.localEulerAngles();
                e.y = glm::degrees(std::atan2(v.x, v.z));
                t.setLocalEulerAngles(e);
            }
        }
        a->poseVersion_ = t.version();
    }
}

}  // namespace qb
