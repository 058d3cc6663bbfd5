#include "characters/Patrol.h"

#include "characters/AgentContainerController.h"
#include "characters/MatchState.h"
#include "platform/core/GameObject.h"

namespace {
constexpr double kPauseAtStart = 1.0;   // seconds walking before arrival is tested
constexpr double kStandAtPoint = 1.0;   // seconds standing at each point
}  // namespace

qb::Routine Patrol(qb::Handle<qb::NavAgent> agent, qb::Handle<qb::Animator> animator) {
    qb::Handle<qb::GameObject> previous;
    for (;;) {
        // Tested only here, at the top of a cycle: a Pause spanning this moment ends the patrol.
        if (!match::isPlaying()) co_return;
        auto* crowd = AgentContainerController::Instance.get();
        qb::GameObject* destination = crowd ? crowd->GetRandomTarget(previous.get()) : nullptr;
        if (!destination) co_return;   // no crowd or no point: nothing to patrol between

        if (auto* nav = agent.get()) {
            nav->setDestination(destination->transform().position());
            nav->setSpeed(kPatrolSpeed);
            nav->setStopped(false);
        }
        if (auto* anim = animator.get()) anim->setBool("Walk", true);

        co_await qb::waitSeconds(kPauseAtStart);
        co_await qb::waitUntil([agent] {
            auto* nav = agent.get();
            return nav && nav->remainingDistance() == 0.0f;
        });

        if (auto* nav = agent.get()) nav->setStopped(true);
        if (auto* anim = animator.get()) anim->setBool("Walk", false);
        co_await qb::waitSeconds(kStandAtPoint);
        previous = destination;
    }
}
