/*
 * Handles the taking of a pickup in one trigger callback, with the effect left to the derived
 * class and the burst ended by a delayed call.
 */
#include "level/Pickup.h"

#include "audio/Sounds.h"
#include "characters/Roles.h"
#include "level/Contacts.h"
#include "level/ObjectTuning.h"
#include "level/Spin.h"

Pickup::Pickup() { bindOperation("StopParticle", [this] { StopParticle(); }); }

void Pickup::StopParticle() {
    if (auto* burst = PS.get()) burst->stop(true);
}

void Pickup::onFrame() { spinOneFrame(transform()); }

void Pickup::onTriggerEnter(qb::GameObject& other) {
    // Tested before anything changes, so other objects passing through leave the pickup takeable.
    if (!role::isPlayerSide(other)) return;
    switchOffContactShapes(gameObject());
    if (auto* renderer = Renderer.get()) renderer->visible = false;
    if (auto* burst = PS.get()) burst->play();
    // The string must match the name bound in the constructor.
    invoke("StopParticle", objectTuning().pickupBurstSeconds);
    Give(other);
    if (auto* s = Sounds::Instance.get()) s->OnCoinCollectionSound();
}
