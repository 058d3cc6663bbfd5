#include "characters/Patrol.h"

#include "characters/AgentContainerController.h"
#include "characters/CharacterTuning.h"
#include "characters/MatchState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

// Decided (won or lost), or no match controller at all.
bool matchEnded() {
    auto* gc = GameController::Instance.get();
    return !gc || gc->HasMatchEnded();
}
bool matchBegun() {
    auto* gc = GameController::Instance.get();
    return gc && gc->HasMatchBegun();
}
}  // namespace

bool ArrivalWatch::arrived(float remaining, double now) {
    if (remaining <= tuning_.arrivedWithin) return true;
    if (!started_ || remaining <= best_ - tuning_.progressStep) {
        started_ = true;
        best_ = remaining;
        since_ = now;
        return false;
    }
    return now - since_ >= tuning_.stallSeconds;
}

qb::Routine Patrol(qb::Handle<qb::NavAgent> agent, qb::Handle<qb::Animator> animator, std::function<bool()> held) {
    qb::Handle<qb::GameObject> previous;
    bool sawPlay = false;
    for (;;) {
        if (!match::isPlaying()) {
            // A decided match, or one that has not begun running, ends the patrol for good.
            if (matchEnded() || !(sawPlay || matchBegun())) co_return;
            // A camera move holds the running match: walk on once it lets go.
            co_await qb::waitUntil([] { return match::isPlaying() || matchEnded(); });
            if (!match::isPlaying()) co_return;
        }
        sawPlay = true;
        if (held && held()) co_return;   // trapped: it stays where it stands
        auto* crowd = AgentContainerController::Instance.get();
        qb::GameObject* destination = crowd ? crowd->GetRandomTarget(previous.get()) : nullptr;
        if (!destination) co_return;   // no crowd or no point: nothing to patrol between

        if (auto* nav = agent.get()) {
            nav->setDestination(destination->transform().position());
            nav->setSpeed(characterTuning().patrol.speed);
            nav->setStopped(false);
        }
        if (auto* anim = animator.get()) anim->setBool("Walk", true);

        co_await qb::waitSeconds(characterTuning().patrol.walkBeforeArrival);
        // Close enough, or no nearer for a while: a caged member standing on the point, or a
        // seeker stopped on its way, must not hold the patrol for good.
        // The watch lives in this routine's frame, which outlasts the wait (the scheduler copies
        // the condition, so it cannot keep the state itself).
        ArrivalWatch watch(characterTuning().patrol);
        co_await qb::waitUntil([agent, &watch] {
            auto* nav = agent.get();
            return nav && watch.arrived(nav->remainingDistance(), nav->gameObject().engine().time());
        });

        if (auto* nav = agent.get()) nav->setStopped(true);
        if (auto* anim = animator.get()) anim->setBool("Walk", false);
        co_await qb::waitSeconds(characterTuning().patrol.standAtPoint);
        previous = destination;
    }
}
