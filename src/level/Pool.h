#pragma once
// A swim zone: the character the player steers swims while inside (3 slower, "Swim" on).
//
// The player's seeker or the controlled agent (tags "Player", "ControlledAgent") entering it
// makes PlayerController::instance swim (MakeSwim); leaving it stops the swim (StopSwim). Other
// tags are ignored.
//
// Recipe: on an object with a trigger qb::Collider (the water).
// Limits: enters and leaves are not paired or counted: two enters without a leave slow the
// character by 6, two leaves speed it up by 6.
#include "platform/core/Component.h"

class Pool : public qb::Component {
public:
    void onTriggerEnter(qb::GameObject& other) override;
    void onTriggerExit(qb::GameObject& other) override;
};
