#include "characters/ControlledAgentSeekDetection.h"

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
    // The stop flag is left as it was: a catch by a seeker set it, a catch by the big enemy not.
    if (auto* nav = other.get<qb::NavAgent>()) {
        nav->setEnabled(true);
        nav->setSpeed(kReleasedSpeed);
    }
    contact::setWalk(other, true);
    contact::reportReleased();
    contact::payCash(kReleaseCash);
    contact::releaseSound();
}
