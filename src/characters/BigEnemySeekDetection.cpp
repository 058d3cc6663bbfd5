#include "characters/BigEnemySeekDetection.h"

#include "characters/CharacterParts.h"
#include "characters/PlayerController.h"
#include "characters/SeekerContact.h"
#include "platform/components/Animator.h"

namespace {
constexpr int kCatchCash = 50;
const glm::vec3 kControlledCageScale{0.5f, 0.9f, 0.5f};
}  // namespace

void BigEnemySeekDetection::onTriggerEnter(qb::GameObject& other) {
    // The big enemy catches in either function.
    if (other.tag == "Agent" && !parts::isCaged(other)) {
        contact::setCage(other, true);
        contact::showBody(other);
        contact::disableNavigation(other);
        contact::setWalk(other, false);
        contact::popIn(other);
        contact::payCash(kCatchCash);
        contact::reportFind();
        contact::catchSound();
    }
    if (other.tag == "ControlledAgent") {
        // Caught or not is read from the steered character's own Cage here.
        PlayerController* pc = PlayerController::instance.get();
        if (!pc) return;
        qb::GameObject* cage = pc->Cage.get();
        if (!cage || cage->activeSelf()) return;
        cage->setActive(true);
        pc->setEnabled(false);
        if (auto* a = pc->_animator.get()) a->setBool("Walk", false);
        contact::popIn(*cage, kControlledCageScale);
        contact::reportMainAgentCaught();
        contact::catchSound();
    }
}
