#pragma once
// A time pickup (see Pickup.h): taken, the match countdown gains AdditionalTime seconds. The
// time label shows them at the countdown's next tick (taken while "00 : 03" shows, the next tick
// shows "00 : 07").
//
// Recipe: a Pickup with Renderer (the visible clock) and PS set; AdditionalTime is 5 unless set.
// The countdown must exist where pickups can be taken.
#include "level/Pickup.h"

class Timer : public Pickup {
public:
    int AdditionalTime = 5;   // seconds added to the countdown

protected:
    void Give(qb::GameObject& taker) override;
};
