/*
 * Keeps an agent's settings in its own fields and passes them on to the crowd while it has a crowd
 * id. Without one the fields wait: NavigationSystem::addToCrowd replays speed, stopped state and
 * destination when the agent gets its place. poseVersion_ is the transform's change count last
 * shared with the crowd, so a different count means the transform was changed elsewhere.
 */
#include "platform/components/NavAgent.h"

#include "platform/components/NavigationSystem.h"
#include "platform/core/Engine.h"

namespace qb {
namespace {
NavigationSystem& system() { return engine().service<NavigationSystem>(); }
}  // namespace

void NavAgent::onEnable() { system().join(*this); }

void NavAgent::onDisable() { system().leave(*this); }

void NavAgent::onDestroy() {
    if (auto* s = engine().findService<NavigationSystem>()) s->leave(*this);
}

void NavAgent::setDestination(glm::vec3 target) {
    // A disabled agent ignores destinations.
    if (!isActiveAndEnabled()) return;
    destination_ = target;
    hasDestination_ = true;
    NavCrowd* crowd = nav_ ? nav_->crowd() : nullptr;
    if (crowd && crowdId_ >= 0) {
        // Warp first if game code moved the object since the crowd last saw it.
        if (transform().version() != poseVersion_) {
            // The way must be measured from where the object now stands; noting the count
            // afterwards keeps advance from warping it again.
            crowd->warp(crowdId_, transform().position());
            poseVersion_ = transform().version();
        }
        remaining_ = crowd->setDestination(crowdId_, target);
    } else {
        // Straight-line distance, worked out once: from the origin to (3, 0, 4), remaining_ stays
        // 5 until the next call.
        remaining_ = glm::length(target - transform().position());
    }
}

float NavAgent::remainingDistance() const {
    if (nav_ && nav_->crowd() && crowdId_ >= 0) return nav_->crowd()->remainingDistance(crowdId_);
    return remaining_;
}

bool NavAgent::remainingDistanceBelow(float limit) const {
    if (nav_ && nav_->crowd() && crowdId_ >= 0) return nav_->crowd()->remainingDistanceBelow(crowdId_, limit);
    return remaining_ < limit;
}

void NavAgent::setSpeed(float s) {
    speed_ = s;
    if (nav_ && nav_->crowd() && crowdId_ >= 0) nav_->crowd()->setSpeed(crowdId_, s);
}

void NavAgent::setStopped(bool s) {
    stopped_ = s;
    if (nav_ && nav_->crowd() && crowdId_ >= 0) nav_->crowd()->setStopped(crowdId_, s);
}

void NavAgent::warp(glm::vec3 position) {
    transform().setPosition(position);
    if (nav_ && nav_->crowd() && crowdId_ >= 0) {
        nav_->crowd()->warp(crowdId_, position);
        poseVersion_ = transform().version();
    }
}

}  // namespace qb
