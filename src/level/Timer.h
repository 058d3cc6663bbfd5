#pragma once
// A time pickup: spins in place; the player's character (tag "Player" or "ControlledAgent")
// walking into it takes it once: it vanishes with a 0.5 s burst and the coin sound, and the match
// countdown gains AdditionalTime seconds. The time label shows them at the countdown's next tick
// (taken while "00 : 03" shows, the next tick shows "00 : 07").
//
// Recipe: on an object with a trigger qb::Collider, a qb::MeshRenderer and a qb::ParticleEffect;
// set Renderer and PS (AdditionalTime is 5 unless set). The countdown must exist where pickups
// can be taken.
// Limits: a taken pickup stays in the scene, invisible and without contacts, still spinning.
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Timer : public qb::Behaviour {
public:
    int AdditionalTime = 5;                  // seconds added to the countdown
    qb::Handle<qb::MeshRenderer> Renderer;   // the visible clock
    qb::Handle<qb::ParticleEffect> PS;       // the burst effect

    Timer();
    // The end of the burst (a delayed call 0.5 s after the take): emission off, particles cleared.
    void StopParticle();

    void onFrame() override;
    void onTriggerEnter(qb::GameObject& other) override;
};
