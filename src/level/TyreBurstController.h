#pragma once
// The spike trap: a spike board that tilts away and back for ever, and bursts a vehicle's wheel.
//
// The spike cycle (from the trap's start until it is destroyed), angle a about the board's local
// z axis (ObjectTuning::Tyre's numbers): rise from 0 to tiltDegrees at tiltRate degrees per
// second of frame time (one step per frame), then hold there for holdSeconds with SpikeCollider
// off (harmless), then SpikeCollider on and fall back to 0 at the same rate, then lie flat for
// restSeconds, and again. About 9 s a cycle as shipped.
// A wheel (a collider on an object named "FL", "FR", "BL" or "BR") entering the trap: the
// registered WheelsDetector's wheel of that name shrinks to two thirds of its radius, the
// entering object's contact shapes go off (it cannot trigger again), and the match is lost 1 s
// later (GameFailed(1) on the match controller). Other names are ignored; the match mode is not
// tested.
//
// Recipe: on the trap's root with its trigger qb::Collider (set it as SpikeCollider, so the hold
// silences it); Spikes is the board, a child that carries the spikes' mesh.
// Limits: the state of SpikeCollider before the first hold is the authored one. The board's
// angle follows frame time, so the last step of a tilt may pass 0 or tiltDegrees by a fraction.
#include "platform/components/Collider.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class TyreBurstController : public qb::Component {
public:
    qb::Handle<qb::GameObject> Spikes;        // the tilting spike board
    qb::Handle<qb::Collider> SpikeCollider;   // the spikes' contact; off while tilted away


    void onStart() override;
    void onTriggerEnter(qb::GameObject& other) override;

    qb::Routine SpikeCycle();

private:
    void Tilt(float degrees);
};
