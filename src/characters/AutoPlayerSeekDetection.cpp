#include "characters/AutoPlayerSeekDetection.h"

#include <algorithm>

#include "characters/AutoPlayerController.h"
#include "characters/CatchRules.h"
#include "platform/core/Engine.h"

namespace {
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
    // The seekers' ladder; once it has caged the controlled agent the AI seeker stops and turns.
    if (catching::seekerLadder(other) != catching::Rung::CageHider) return;
    if (auto* seeker = AutoPlayerController::Instance.get()) seeker->MakeStatic();
    opponent = &other;
    MoveToAgent(opponent.get());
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
