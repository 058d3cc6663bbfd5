#include "characters/AgentContainerController.h"

#include "characters/CharacterTuning.h"
#include "characters/Roles.h"
#include "match/MatchNews.h"
#include "platform/components/Animator.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/NavAgent.h"
#include "platform/core/Engine.h"

qb::Handle<AgentContainerController> AgentContainerController::Instance;

namespace {
// Remaining distance below which a wandering agent is sent on to the next point.
}  // namespace

void AgentContainerController::onStart() {
    // Registered only now: the match set-up takes a present crowd as "the level is ready".
    Instance = this;
    MatchNews::crowdMember.give(*this, [this] { return GetRandomAgent(nullptr); });
    constexpr auto kCrowd = MatchNews::Hearer::Crowd;
    MatchNews::setUp.hear(kCrowd, *this, [this](Function function) {
        SetContinuousMovement();
        if (function == Function::Seek) MakeFade();
    });
    MatchNews::lost.hear(kCrowd, *this, [this] { MakeFinished(); });
}

qb::GameObject* AgentContainerController::TargetFor(int value) const {
    qb::GameObject* targets = Targets.get();
    if (!targets || targets->childCount() == 0) return nullptr;
    const int count = static_cast<int>(targets->childCount());
    int i = value % count;
    if (i < 0) i += count;   // only after int overflow; keeps the look-up in range
    return targets->child(static_cast<size_t>(i));
}

void AgentContainerController::SetContinuousMovement() {
    for (qb::GameObject* agent : gameObject().children()) {
        if (!parts::isFree(*agent)) continue;
        if (auto* nav = agent->get<qb::NavAgent>())
            if (qb::GameObject* point = TargetFor(index)) nav->setDestination(point->transform().position());
        ++index;
        if (auto* anim = agent->get<qb::Animator>()) anim->setBool("Walk", true);
    }
    startRoutine(CheckContinuousMovement());
}

qb::Routine AgentContainerController::CheckContinuousMovement() {
    for (;;) {
        // Copied: a hand-out never changes the children, but a scene change may.
        const std::vector<qb::GameObject*> agents = gameObject().children();
        const float arrivedWithin = characterTuning().crowd.arrivedWithin;   // once a frame, not once a walker
        for (qb::GameObject* agent : agents) {
            if (!parts::isFree(*agent)) continue;
            auto* nav = agent->get<qb::NavAgent>();
            if (!nav || !nav->remainingDistanceBelow(arrivedWithin)) continue;
            if (qb::GameObject* point = TargetFor(index)) nav->setDestination(point->transform().position());
            ++index;
        }
        co_await qb::endOfFrame();
    }
}

void AgentContainerController::MakeFade() { startRoutine(Fading()); }

qb::Routine AgentContainerController::Fading() {
    co_await qb::waitSeconds(characterTuning().crowd.fadeDelay);
    // Every agent, active or not, free or caught: the one the controlled agent replaced too.
    for (qb::GameObject* agent : gameObject().children())
        if (auto* mesh = parts::bodyMesh(*agent)) mesh->visible = false;
}

void AgentContainerController::MakeFinished() {
    for (qb::GameObject* agent : gameObject().children()) {
        if (!parts::isFree(*agent)) continue;
        if (auto* nav = agent->get<qb::NavAgent>()) nav->setStopped(true);
        if (auto* anim = agent->get<qb::Animator>()) anim->setBool("Walk", false);
    }
}

bool AgentContainerController::SendOn(qb::GameObject& agent) {
    if (agent.parent() != &gameObject()) return false;
    auto* nav = agent.get<qb::NavAgent>();
    qb::GameObject* point = TargetFor(index);
    if (!nav || !point) return false;
    nav->setDestination(point->transform().position());
    ++index;
    return true;
}

qb::GameObject* AgentContainerController::GetRandomAgent(qb::GameObject* /*existingAgent*/) {
    const int count = static_cast<int>(gameObject().childCount());
    if (count == 0) return nullptr;
    return gameObject().child(static_cast<size_t>(gameObject().engine().random().range(0, count)));
}

qb::GameObject* AgentContainerController::GetRandomTarget(qb::GameObject* existingAgent) {
    qb::GameObject* targets = Targets.get();
    if (!targets || targets->childCount() == 0) return nullptr;
    const int count = static_cast<int>(targets->childCount());
    qb::GameObject* picked = targets->child(static_cast<size_t>(gameObject().engine().random().range(0, count)));
    if (existingAgent && !existingAgent->isDestroyed() && existingAgent == picked) {
        // The next point in sibling order, wrapping to the first: never the same one twice
        // running when there are two or more.
        const size_t next = existingAgent->siblingIndex() + 1;
        picked = next >= targets->childCount() ? targets->child(0) : targets->child(next);
    }
    return picked;
}

void AgentContainerController::StartBlinking(int time) { startRoutine(ContinuosBlinking(time)); }

qb::Routine AgentContainerController::ContinuosBlinking(int time) {
    std::vector<qb::MeshRenderer*> found;
    gameObject().collectInChildren(found, false);
    std::vector<qb::Handle<qb::MeshRenderer>> meshes;
    for (qb::MeshRenderer* m : found)
        if (m->isStatic) meshes.emplace_back(m);
    // Nothing to blink: the count could never grow, so end here instead of spinning.
    if (meshes.empty()) co_return;

    int blinks = 0;
    // Compared only between whole passes: a pass that has begun is always finished.
    while (blinks < time) {
        for (auto& h : meshes) {
            if (auto* m = h.get()) m->visible = true;
            co_await qb::waitSeconds(characterTuning().crowd.blinkSeconds);
            if (auto* m = h.get()) m->visible = false;
            co_await qb::waitSeconds(characterTuning().crowd.blinkSeconds);
            ++blinks;
        }
    }
}
