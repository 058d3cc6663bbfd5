#pragma once
// The catch rule on the detection object of the player's seeker (tag "Player").
//
// Recipe: a child object of the seeker with a trigger volume (qb::Collider, trigger = true) and
// this behaviour; it acts while the object is active. On contact it climbs the seekers' ladder
// (CatchRules.h):
//   Seek: a hidden agent ("Agent", body mesh invisible) is found: shown, caged, stopped, its
//         contact shape off, popped in, 50 cash, a find, the catch sound.
//   Hide: a free agent is caught (caged, stopped, popped in, a catch, the catch sound); the free
//         controlled agent is caught (caged, its PlayerController off, popped in, the match lost
//         a second later, the catch sound).
// Limits: other tags are ignored; an agent already caged is left alone, silently.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class PlayerSeekDetection : public qb::Component {
public:
    void onTriggerEnter(qb::GameObject& other) override;
};
