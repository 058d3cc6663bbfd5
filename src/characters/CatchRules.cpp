#include "characters/CatchRules.h"

#include <string>

#include <glm/glm.hpp>

#include "audio/Sounds.h"
#include "characters/AgentContainerController.h"
#include "characters/CharacterTuning.h"
#include "characters/MatchState.h"
#include "characters/PlayerController.h"
#include "characters/Roles.h"
#include "economy/CashController.h"
#include "match/ObjectiveController.h"
#include "platform/components/Animator.h"
#include "platform/components/NavAgent.h"
#include "platform/core/Engine.h"
#include "platform/render/FloatingTexts.h"
#include "platform/tween/Tweens.h"

namespace catching {
namespace {

// The steps the rules are made of, each one line of a rule.

bool isSeekMatch() { return match::function() == Function::Seek; }
bool isHideMatch() { return match::function() == Function::Hide; }

bool isHidden(const qb::GameObject& o) {
    const qb::MeshRenderer* mesh = parts::bodyMesh(o);
    return mesh && !mesh->visible;
}

void showBody(qb::GameObject& o) {
    if (auto* mesh = parts::bodyMesh(o)) mesh->visible = true;
}
void setCage(qb::GameObject& o, bool on) {
    if (auto* c = parts::cage(o)) c->setActive(on);
}
void contactShapeOff(qb::GameObject& o) {
    if (auto* c = parts::contactShape(o)) c->setEnabled(false);
}
void stopNavigation(qb::GameObject& o) {
    if (auto* nav = o.get<qb::NavAgent>()) {
        nav->setStopped(true);
        nav->setSpeed(0.0f);
    }
}
void disableNavigation(qb::GameObject& o) {
    if (auto* nav = o.get<qb::NavAgent>()) {
        nav->setEnabled(false);
        nav->setSpeed(0.0f);
    }
}
// The freed agent runs off and wanders again: a seeker's catch set its stop flag, so the release
// clears it, and the crowd sends it to its next target point at once (its old destination may be
// the cage's very place, or one it already reached).
void resumeNavigation(qb::GameObject& o) {
    if (auto* nav = o.get<qb::NavAgent>()) {
        nav->setEnabled(true);
        nav->setSpeed(characterTuning().crowd.releasedSpeed);
        nav->setStopped(false);
        if (auto* crowd = AgentContainerController::Instance.get()) crowd->SendOn(o);
    }
}
void setWalk(qb::GameObject& o, bool on) {
    if (auto* a = o.get<qb::Animator>()) a->setBool("Walk", on);
}
void steeringOff(qb::GameObject& o) {
    if (auto* pc = o.get<PlayerController>()) pc->setEnabled(false);
}
void popIn(qb::GameObject& o, glm::vec3 target = glm::vec3(1.0f)) { o.engine().service<qb::Tweens>().popIn(o, target); }

void payCash() {
    if (auto* cash = CashController::Instance.get()) cash->AddCash(characterTuning().catches.cash);
    qb::engine().service<qb::FloatingTexts>().show("+" + std::to_string(characterTuning().catches.cash));   // a look only
}
void reportFind() {
    if (auto* o = ObjectiveController::Instance.get()) o->OnFind();
}
void reportCaught() {
    if (auto* o = ObjectiveController::Instance.get()) o->OnCaught();
}
void reportMainAgentCaught() {
    if (auto* o = ObjectiveController::Instance.get()) o->OnMainAgentCaught();
}
void reportReleased() {
    if (auto* o = ObjectiveController::Instance.get()) o->OnReleased();
}
void catchSound() {
    if (auto* s = Sounds::Instance.get()) s->OnCatchSound();
}
void releaseSound() {
    if (auto* s = Sounds::Instance.get()) s->OnReleaseSound();
}

// The end of every catch that cages the touched character itself: "Walk" off, popped in, paid
// where the rule pays, reported, the catch sound.
enum class Pay { Nothing, Cash };
void endCatch(qb::GameObject& touched, Pay pay, void (*report)()) {
    setWalk(touched, false);
    popIn(touched);
    if (pay == Pay::Cash) payCash();
    report();
    catchSound();
}

}  // namespace

bool findHiddenMember(qb::GameObject& touched) {
    if (!isSeekMatch() || !role::isCrowdMember(touched) || !isHidden(touched)) return false;
    showBody(touched);
    setCage(touched, true);
    contactShapeOff(touched);
    stopNavigation(touched);
    endCatch(touched, Pay::Cash, reportFind);
    return true;
}

bool cageMember(qb::GameObject& touched) {
    if (!isHideMatch() || !role::isCrowdMember(touched) || parts::isCaged(touched)) return false;
    setCage(touched, true);
    stopNavigation(touched);
    endCatch(touched, Pay::Nothing, reportCaught);
    return true;
}

bool cageHider(qb::GameObject& touched) {
    if (!isHideMatch() || !role::isControlledAgent(touched) || parts::isCaged(touched)) return false;
    setCage(touched, true);
    steeringOff(touched);
    endCatch(touched, Pay::Nothing, reportMainAgentCaught);
    return true;
}

bool freeMember(qb::GameObject& touched) {
    if (!isHideMatch() || !role::isCrowdMember(touched) || !parts::isCaged(touched)) return false;
    setCage(touched, false);
    resumeNavigation(touched);
    setWalk(touched, true);
    reportReleased();
    payCash();
    releaseSound();
    return true;
}

bool bigEnemyCagesMember(qb::GameObject& touched) {
    if (!role::isCrowdMember(touched) || parts::isCaged(touched)) return false;
    setCage(touched, true);
    showBody(touched);
    disableNavigation(touched);
    endCatch(touched, Pay::Cash, reportFind);
    return true;
}

bool bigEnemyCagesHider(qb::GameObject& touched) {
    if (!role::isControlledAgent(touched)) return false;
    // Caught or not is read from the steered character's own Cage here, not the touched one's.
    PlayerController* pc = PlayerController::instance.get();
    qb::GameObject* cage = pc ? pc->Cage.get() : nullptr;
    if (!cage || cage->activeSelf()) return false;
    cage->setActive(true);
    pc->setEnabled(false);
    if (auto* a = pc->_animator.get()) a->setBool("Walk", false);
    // The cage's own authored scale, as every cage of the crowd.
    popIn(*cage, characterTuning().catches.cage);
    reportMainAgentCaught();
    catchSound();
    return true;
}

Rung seekerLadder(qb::GameObject& touched) {
    if (findHiddenMember(touched)) return Rung::FindHiddenMember;
    if (cageMember(touched)) return Rung::CageMember;
    if (cageHider(touched)) return Rung::CageHider;
    return Rung::None;
}

Rung releaseLadder(qb::GameObject& touched) {
    if (freeMember(touched)) return Rung::FreeMember;
    return Rung::None;
}

Rung bigEnemyLadder(qb::GameObject& touched) {
    if (bigEnemyCagesMember(touched)) return Rung::BigEnemyCagesMember;
    if (bigEnemyCagesHider(touched)) return Rung::BigEnemyCagesHider;
    return Rung::None;
}

}  // namespace catching
