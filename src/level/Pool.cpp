#include "level/Pool.h"

#include "characters/PlayerController.h"
#include "level/Contacts.h"
#include "platform/core/GameObject.h"

void Pool::onTriggerEnter(qb::GameObject& other) {
    if (!isPlayerSide(other.tag)) return;
    if (auto* pc = PlayerController::instance.get()) pc->MakeSwim();
}

void Pool::onTriggerExit(qb::GameObject& other) {
    if (!isPlayerSide(other.tag)) return;
    if (auto* pc = PlayerController::instance.get()) pc->StopSwim();
}
