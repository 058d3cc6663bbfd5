#pragma once
// The steps every pickup (gold, time, speed) takes when the player's character walks into it:
//   vanishPickup: its own contact shapes off (it triggers once), the renderer hidden, the burst
//                 played and its StopParticle delayed call scheduled 0.5 s later, whatever the
//                 burst's authored duration;
//   playCoinSound: the coin sound, when the sounds behaviour exists.
// The pickup gives its own effect between the two.
#include "platform/components/MeshRenderer.h"
#include "platform/components/ParticleEffect.h"
#include "platform/core/Component.h"

inline constexpr double kPickupBurstSeconds = 0.5;

void vanishPickup(qb::Behaviour& pickup, qb::MeshRenderer* renderer, qb::ParticleEffect* burst);
void playCoinSound();
// The end of the burst: emission stopped and the live particles (child effects' too) cleared.
void stopPickupBurst(qb::ParticleEffect* burst);
