#pragma once
// A walk-through zone: anything entering it flashes its marker three times in five steps of
// walkthroughBlinkStep (ObjectTuning; 1.25 s as shipped).
//
// An entry while no flashing runs starts it: marker on, then every step off, on, off, on, off
// (isBlinking from the start until the last off). Entries during the flashing are ignored; one
// after it has ended starts it again.
//
// Recipe: on an object with a trigger qb::Collider; set Blinker (the marker object, usually
// inactive at first).
// Limits: no tags are tested; the flashing ends early if the zone's object is deactivated.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class WalkthroughController : public qb::Component {
public:
    qb::Handle<qb::GameObject> Blinker;   // the marker that flashes
    bool isBlinking = false;              // a flashing sequence runs


    void onTriggerEnter(qb::GameObject& other) override;

    qb::Routine Blinking();   // on, off, on, off, on, off, a step apart
};
