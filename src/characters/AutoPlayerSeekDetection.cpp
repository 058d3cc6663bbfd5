#include "characters/AutoPlayerSeekDetection.h"

#include <algorithm>

#include "characters/AutoPlayerController.h"
#include "characters/CharacterParts.h"
#include "characters/PlayerController.h"
#include "characters/SeekerContact.h"
#include "platform/core/Engine.h"

namespace {
constexpr int kFindCash = 50;
constexpr float kTurnRate = 20.0f;   // share of the turn per second of step, clamped to 1

// The AI seeker this detection object belongs to: the nearest ancestor with the seeker's
// behaviour, else the direct parent.
qb::GameObject* seekerOf(qb::GameObject& detection) {
    for (qb::GameObject* p = detection.parent(); p; p = p->parent())
        if (p->get<AutoPlayerController>()) return p;
    return detection.parent();
}
}  // namespace

void AutoPlayerSeekDetection::onTriggerEnter(qb::GameObject& other) {
    if (contact::isSeekMatch() && contact::isHiddenAgent(other)) {
        contact::showBody(other);
        contact::setCage(other, true);
        contact::contactShapeOff(other);
        contact::stopNavigation(other);
        contact::setWalk(other, false);
        contact::popIn(other);
        contact::payCash(kFindCash);
        contact::reportFind();
        contact::catchSound();
    }
    if (!contact::isHideMatch()) return;

    if (other.tag == "Agent") {
        if (parts::isCaged(other)) return;
        contact::setCage(other, true);
        contact::stopNavigation(other);
        contact::setWalk(other, false);
        contact::popIn(other);
        contact::reportCaught();
        contact::catchSound();
    } else if (other.tag == "ControlledAgent" && !parts::isCaged(other)) {
        contact::setCage(other, true);
        if (auto* pc = other.get<PlayerController>()) pc->setEnabled(false);   // the player loses control
        contact::setWalk(other, false);
        contact::popIn(other);
        contact::reportMainAgentCaught();
        contact::catchSound();
        if (auto* seeker = AutoPlayerController::Instance.get()) seeker->MakeStatic();
        opponent = &other;
        MoveToAgent(opponent.get());
    }
}

void AutoPlayerSeekDetection::MoveToAgent(qb::GameObject* target) {
    const float t = std::clamp(static_cast<float>(gameObject().engine().deltaTime()) * kTurnRate, 0.0f, 1.0f);
    if (target) {
        if (qb::GameObject* seeker = seekerOf(gameObject())) {
            const glm::vec3 a = seeker->transform().localEulerAngles();
            // Plain numbers, never the shorter way round: 10 toward 350 + 180 = 530 goes up.
            const glm::vec3 b = target->transform().localEulerAngles() + glm::vec3(0.0f, 180.0f, 0.0f);
            seeker->transform().setLocalEulerAngles(a + (b - a) * t);
        }
    }
    gameObject().setActive(false);   // the AI seeker catches nothing more
}
