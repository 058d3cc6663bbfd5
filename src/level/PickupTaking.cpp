/*
 * Offers the taking steps as free functions, so a pickup can put its own effect between them; a
 * null renderer or burst is skipped.
 */
#include "level/PickupTaking.h"

#include "audio/Sounds.h"
#include "level/Contacts.h"
#include "platform/core/GameObject.h"

void vanishPickup(qb::Behaviour& pickup, qb::MeshRenderer* renderer, qb::ParticleEffect* burst) {
    switchOffContactShapes(pickup.gameObject());
    if (renderer) renderer->visible = false;
    if (burst) burst->play();
    // The call goes by name, so the pickup itself must provide the StopParticle operation.
    pickup.invoke("StopParticle", kPickupBurstSeconds);
}

void playCoinSound() {
    if (auto* s = Sounds::Instance.get()) s->OnCoinCollectionSound();
}

void stopPickupBurst(qb::ParticleEffect* burst) {
    if (burst) burst->stop(true);
}
