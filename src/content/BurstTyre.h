#pragma once
// The look of a vehicle's tyre that bursts: the moment its wheel's contact shrinks (the spike
// trap bursting that wheel), the tyre goes flat and bulges where it meets the ground, its
// wheel sagging to the rim, and a small puff of dust comes out. A look only: it reads the
// wheel and moves nothing but the tyre's own drawing.
//
// Recipe (on the tyre, a child of the wheel, as parkedVehicle builds it):
//   auto& look = tyre.add<BurstTyre>();
//   look.Wheel = &wheelCollider;
//   look.restRadius = wheelCollider.radius;
//   look.Puff = &tyre.add<qb::ParticleEffect>();
//
// Limits: a tyre bursts once and stays flat; the tyre is a disc lying on its local x axis
// (turned a quarter about z, as the vehicle's are), whose local x is therefore the upright.
#include "platform/components/Collider.h"
#include "platform/components/ParticleEffect.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class BurstTyre : public qb::Component {
public:
    qb::Handle<qb::Collider> Wheel;        // the wheel's contact; a burst shrinks its radius
    qb::Handle<qb::ParticleEffect> Puff;   // played once, as it bursts
    float restRadius = 0.45f;              // the wheel's radius before any burst

    static constexpr float kFlatHeight = 0.6f;   // a flat tyre's height over a full one's
    static constexpr float kBulge = 1.12f;       // how much wider it spreads along the road

    bool burst() const { return burst_; }
    void onAfterFrame() override;

private:
    bool burst_ = false;
};
