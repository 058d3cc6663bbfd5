#include "level/SpeedBolt.h"

#include "characters/PlayerController.h"
#include "level/Contacts.h"
#include "level/PickupTaking.h"
#include "level/Spin.h"
#include "platform/core/GameObject.h"

SpeedBolt::SpeedBolt() { bindOperation("StopParticle", [this] { StopParticle(); }); }

void SpeedBolt::StopParticle() { stopPickupBurst(PS.get()); }

void SpeedBolt::onFrame() { spinOneFrame(transform()); }

void SpeedBolt::onTriggerEnter(qb::GameObject& other) {
    if (!isPlayerSide(other.tag)) return;
    vanishPickup(*this, Renderer.get(), PS.get());
    if (auto* steered = PlayerController::instance.get()) steered->MakeFast();
    playCoinSound();
}
