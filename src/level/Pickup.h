#pragma once
// What every pickup (gold, time, speed) does, with each one's own effect left to it: it spins in
// place; the player's character (tag "Player" or "ControlledAgent") walking into it takes it
// once: its own contact shapes go off (it triggers once), the renderer is hidden, the burst plays
// and its StopParticle delayed call comes pickupBurstSeconds (ObjectTuning) later whatever the
// burst's authored duration, the pickup gives its effect (Give), then the coin sound plays when
// the sounds behaviour exists.
//
// Recipe: a pickup derives from Pickup and gives its effect:
//     class Gold : public Pickup {
//     protected:
//         void Give(qb::GameObject& taker) override;   // taker: the character that took it
//     };
// and sits on an object with a trigger qb::Collider, a qb::MeshRenderer and a
// qb::ParticleEffect; set Renderer and PS.
// Limits: a taken pickup stays in the scene, invisible and without contacts, still spinning;
// nothing brings it back. The AI seeker and the crowd never take pickups.
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleEffect.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"


class Pickup : public qb::Component {
public:
    qb::Handle<qb::MeshRenderer> Renderer;   // the visible pickup
    qb::Handle<qb::ParticleEffect> PS;       // the burst effect

    Pickup();
    // The end of the burst (a delayed call pickupBurstSeconds after the take): emission off, the live
    // particles (child effects' too) cleared.
    void StopParticle();

    void onFrame() override;
    void onTriggerEnter(qb::GameObject& other) override;

protected:
    // The pickup's own effect, once, between the vanishing and the coin sound.
    virtual void Give(qb::GameObject& taker) = 0;
};
