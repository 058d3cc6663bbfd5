/*
 * Turns trigger events into swim calls. The collider only has to pass the role test; the character
 * that changes is PlayerController::instance, if there is one.
 */
#include "level/Pool.h"

#include "characters/PlayerController.h"
#include "characters/Roles.h"
#include "platform/core/GameObject.h"

void Pool::onTriggerEnter(qb::GameObject& other) {
    if (!role::isPlayerSide(other)) return;
    if (auto* pc = PlayerController::instance.get()) pc->MakeSwim();
}

void Pool::onTriggerExit(qb::GameObject& other) {
    if (!role::isPlayerSide(other)) return;
    if (auto* pc = PlayerController::instance.get()) pc->StopSwim();
}
