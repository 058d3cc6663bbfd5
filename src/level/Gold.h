#pragma once
// A gold pickup: spins in place; the player's character (tag "Player" or "ControlledAgent")
// walking into it takes it once: it vanishes with a 0.5 s burst and the coin sound, and the gold
// wallet gains 1 (levelGold too). Only when the player's seeker (tag "Player") takes it does the
// HUD's gold number show the new balance; the controlled agent's take leaves the number as it was.
//
// Recipe: on an object with a trigger qb::Collider, a qb::MeshRenderer and a qb::ParticleEffect;
// set Renderer and PS. The gold wallet must exist where pickups can be taken.
// Limits: a taken pickup stays in the scene, invisible and without contacts, still spinning;
// nothing brings it back.
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Gold : public qb::Behaviour {
public:
    qb::Handle<qb::MeshRenderer> Renderer;   // the visible coin
    qb::Handle<qb::ParticleEffect> PS;       // the burst effect

    Gold();
    // The end of the burst (a delayed call 0.5 s after the take): emission off, particles cleared.
    void StopParticle();

    void onFrame() override;
    void onTriggerEnter(qb::GameObject& other) override;
};
