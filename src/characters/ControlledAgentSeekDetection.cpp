#include "characters/ControlledAgentSeekDetection.h"

#include "characters/AgentContainerController.h"
#include "characters/CharacterParts.h"
#include "characters/SeekerContact.h"
#include "platform/components/NavAgent.h"

namespace {
constexpr float kReleasedSpeed = 1.0f;   // a freed agent walks on at this speed
constexpr int kReleaseCash = 50;
}  // namespace

void ControlledAgentSeekDetection::onTriggerEnter(qb::GameObject& other) {
    if (!contact::isHideMatch() || other.tag != "Agent" || !parts::isCaged(other)) return;
    contact::setCage(other, false);
    // The freed agent runs off and wanders again: the seeker's catch set its stop flag, so
    // the release clears it, and the crowd sends it to its next target point at once (its old
    // destination may be the cage's very place, or one it already reached).
    if (auto* nav = other.get<qb::NavAgent>()) {
        nav->setEnabled(true);
        nav->setSpeed(kReleasedSpeed);
        nav->setStopped(false);
        if (auto* crowd = AgentContainerController::Instance.get()) crowd->SendOn(other);
    }
    contact::setWalk(other, true);
    contact::reportReleased();
    contact::payCash(kReleaseCash);
    contact::releaseSound();
}
