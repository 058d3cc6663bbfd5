/*
 * Moves a seeker from one pad to its partner, by one of two paths chosen from the character's role
 * and the match function. Both paths act on the controller's global instance rather than on the
 * collider that entered, and both suspend the character's own movement around the position change.
 * Only the AI path uses invalidTrigger, which is set on the destination pad and cleared when the
 * AI seeker leaves that pad.
 */
#include "level/TeleportController.h"

#include "camera/CameraController.h"
#include "characters/AutoPlayerController.h"
#include "characters/PlayerController.h"
#include "characters/Roles.h"
#include "match/GameController.h"

namespace {
// Whether the running match has this function.
bool runningAs(Function f) {
    auto* gc = GameController::Instance.get();
    return gc && gc->GameMode == Mode::Play && gc->GameFunction == f;
}

// The destination's x and z at the character's own height.
glm::vec3 landing(const qb::GameObject& point, const qb::GameObject& character) {
    // A character at height 0.1 sent to a pad at (6, 0, 2) lands at (6, 0.1, 2).
    const glm::vec3 to = point.transform().position();
    return {to.x, character.transform().position().y, to.z};
}
}  // namespace

void TeleportController::onTriggerEnter(qb::GameObject& other) {
    if (role::isPlayerSeeker(other) && runningAs(Function::Seek)) TeleportSeeker();
    if (role::isAiSeeker(other) && runningAs(Function::Hide) && other.get<AutoPlayerController>() && !invalidTrigger)
        TeleportAutoPlayer();
}

void TeleportController::onTriggerExit(qb::GameObject& other) {
    if (role::isAiSeeker(other) && runningAs(Function::Hide) && other.get<AutoPlayerController>())
        invalidTrigger = false;
}

void TeleportController::TeleportSeeker() {
    PlayerController* pc = PlayerController::instance.get();
    qb::GameObject* point = TeleportedPoint.get();
    // Checked before the mover goes off, so an early return cannot leave it disabled.
    if (!pc || !point) return;
    qb::GameObject& seeker = pc->gameObject();
    // The mover is off while the seeker is put down, so it does not fight the move.
    qb::CharacterMover* mover = pc->_charController.get();
    if (mover) mover->setEnabled(false);
    seeker.transform().setPosition(landing(*point, seeker));
    pc->MakeStatic();
    if (mover) mover->setEnabled(true);
    // Comes after the move, so the camera is given the landing position, not the departure one.
    if (auto* cam = CameraController::Instance.get()) cam->ResetPos(seeker.transform().position());
}

void TeleportController::TeleportAutoPlayer() {
    AutoPlayerController* ai = AutoPlayerController::Instance.get();
    qb::GameObject* point = TeleportedPoint.get();
    if (!ai || !point) return;
    qb::NavAgent* nav = ai->agent.get();
    // The agent is halted only around the move; clearing the stop afterwards lets it walk on.
    if (nav) nav->setStopped(true);
    ai->gameObject().transform().setPosition(landing(*point, ai->gameObject()));
    if (nav) nav->setStopped(false);
    // Without this mark the arrival would count as a fresh entry and send the AI seeker straight
    // back.
    if (auto* partner = point->get<TeleportController>()) partner->invalidTrigger = true;
}
