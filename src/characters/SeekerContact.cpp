/*
 * Applies the outcome of one contact with the player's seeker, and holds the small steps that
 * outcome is built from. The rule tries the Seek find first, then goes on only in Hide, where it
 * sorts the touched object by tag. The touched object's own state is the memory: a visible body or
 * an active cage stops it from counting again. The report and the sound come after the object has
 * been changed.
 */
#include "characters/SeekerContact.h"

#include <string>

#include "audio/Sounds.h"
#include "characters/CharacterParts.h"
#include "characters/MatchState.h"
#include "characters/PlayerController.h"
#include "economy/CashController.h"
#include "match/ObjectiveController.h"
#include "platform/components/Animator.h"
#include "platform/components/NavAgent.h"
#include "platform/core/Engine.h"
#include "platform/render/FloatingTexts.h"
#include "platform/tween/Tweens.h"

namespace contact {

bool isSeekMatch() { return match::function() == Function::Seek; }
bool isHideMatch() { return match::function() == Function::Hide; }

// An agent with no body mesh does not count as hidden, so it cannot be found.
bool isHiddenAgent(const qb::GameObject& o) {
    if (o.tag != "Agent") return false;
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

// Unlike stopNavigation this switches the component itself off, so undoing it takes enabling it
// again as well as a new speed.
void disableNavigation(qb::GameObject& o) {
    if (auto* nav = o.get<qb::NavAgent>()) {
        nav->setEnabled(false);
        nav->setSpeed(0.0f);
    }
}

void setWalk(qb::GameObject& o, bool on) {
    if (auto* a = o.get<qb::Animator>()) a->setBool("Walk", on);
}

void popIn(qb::GameObject& o, glm::vec3 target) { o.engine().service<qb::Tweens>().popIn(o, target); }

void payCash(int amount) {
    if (auto* cash = CashController::Instance.get()) cash->AddCash(amount);
    qb::engine().service<qb::FloatingTexts>().show("+" + std::to_string(amount));   // a look only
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

namespace {
constexpr int kCatchCash = 50;
}

void playerSideSeekerContact(qb::GameObject& touched) {
    // Find: only a hidden agent, only in Seek. A found agent's contact shape is off, so it is
    // never found twice.
    if (isSeekMatch() && isHiddenAgent(touched)) {
        // From here on isHiddenAgent is false for this agent, a second guard beside the contact
        // shape.
        showBody(touched);
        setCage(touched, true);
        contactShapeOff(touched);
        stopNavigation(touched);
        setWalk(touched, false);
        popIn(touched);
        payCash(kCatchCash);
        reportFind();
        catchSound();
    }
    // A Seek contact ends here, found or not, and so does one without a match controller.
    if (!isHideMatch()) return;

    if (touched.tag == "Agent") {
        // Must be asked before setCage below, which would make every agent look already caught.
        if (parts::isCaged(touched)) return;   // already caught: nothing, not even a sound
        setCage(touched, true);
        stopNavigation(touched);
        setWalk(touched, false);
        popIn(touched);
        reportCaught();
    } else if (touched.tag == "ControlledAgent" && !parts::isCaged(touched)) {
        setCage(touched, true);
        if (auto* pc = touched.get<PlayerController>()) pc->setEnabled(false);   // steering stops
        setWalk(touched, false);
        popIn(touched);
        reportMainAgentCaught();
    } else {
        // Other tags and a controlled agent already caged leave here, before the shared sound.
        return;
    }
    catchSound();
}

}  // namespace contact
