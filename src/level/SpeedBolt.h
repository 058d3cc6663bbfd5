#pragma once
// A speed pickup (see Pickup.h): taken, the character the player steers
// (PlayerController::instance) starts a speed burst, unless one is already running (a running
// burst is neither restarted nor extended).
//
// Recipe: a Pickup with Renderer (the visible bolt) and PS set.
#include "level/Pickup.h"

class SpeedBolt : public Pickup {
protected:
    void Give(qb::GameObject& taker) override;
};
