#pragma once
// A speed pickup: spins in place; the player's character (tag "Player" or "ControlledAgent")
// walking into it takes it once: it vanishes with a 0.5 s burst and the coin sound, and the
// character the player steers (PlayerController::instance) starts a speed burst, unless one is
// already running (a running burst is neither restarted nor extended).
//
// Recipe: on an object with a trigger qb::Collider, a qb::MeshRenderer and a qb::ParticleEffect;
// set Renderer and PS.
// Limits: a taken pickup stays in the scene, invisible and without contacts, still spinning.
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class SpeedBolt : public qb::Behaviour {
public:
    qb::Handle<qb::MeshRenderer> Renderer;   // the visible bolt
    qb::Handle<qb::ParticleEffect> PS;       // the burst effect

    SpeedBolt();
    // The end of the burst (a delayed call 0.5 s after the take): emission off, particles cleared.
    void StopParticle();

    void onFrame() override;
    void onTriggerEnter(qb::GameObject& other) override;
};
