/*
 * Turns the switch each frame and, on a player-side entry, runs the whole trip in one call: hide,
 * contacts off, character stopped, camera sent.
 */
#include "level/Confiner.h"

#include "camera/CameraController.h"
#include "characters/BigEnemyController.h"
#include "characters/PlayerController.h"
#include "characters/Roles.h"
#include "level/Contacts.h"
#include "level/Spin.h"
#include "platform/core/GameObject.h"

void Confiner::onFrame() { spinOneFrame(transform()); }

void Confiner::onTriggerEnter(qb::GameObject& other) {
    if (!role::isPlayerSide(other)) return;
    if (auto* r = Renderer.get()) r->visible = false;
    // Switched off before the rest, so that the character's further moves inside the shape do not
    // trip it again.
    switchOffContactShapes(gameObject());
    PlayerController* pc = PlayerController::instance.get();
    if (pc) pc->MakeStatic();
    auto* enemy = BigEnemyController::Instance.get();
    auto* cam = CameraController::Instance.get();
    // The trip needs both end positions, so it is dropped whole when any of the three is gone.
    if (enemy && cam && pc)
        cam->MoveBack_Forth(enemy->transform().position(), pc->transform().position());
}
