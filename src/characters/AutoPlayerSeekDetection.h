#pragma once
// The catch rule on the AI seeker's detection object.
//
// Recipe: a child object of the AI seeker with a trigger volume (qb::Collider, trigger = true)
// and this behaviour. On contact it climbs the seekers' ladder (CatchRules.h), then turns:
//   Seek: a hidden agent is found (as the player's seeker finds one).
//   Hide: a free agent is caught (caged, stopped, popped in, a catch, the catch sound); the free
//         controlled agent is caught: caged, its steering off, popped in, the match lost a
//         second later, the catch sound; then the AI seeker stops, turns part of the way toward
//         facing it (MoveToAgent) and its detection object goes off for good.
// Limits: the turn is applied once, with the Euler angles interpolated as plain numbers.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class AutoPlayerSeekDetection : public qb::Component {
public:
    qb::Handle<qb::GameObject> opponent;   // the controlled agent caught last

    // Turns the AI seeker a share t = clamp(step x 20, 0, 1) of the way from its local Euler
    // angles to the opponent's plus a half turn, then switches this detection object off.
    void MoveToAgent(qb::GameObject* opponent);

    void onTriggerEnter(qb::GameObject& other) override;
};
