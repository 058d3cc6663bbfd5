#pragma once
// A gold pickup (see Pickup.h): taken, the gold wallet gains 1 (levelGold too). Only when the
// player's seeker (tag "Player") takes it does the HUD's gold number show the new balance; the
// controlled agent's take leaves the number as it was.
//
// Recipe: a Pickup with Renderer (the visible coin) and PS set. The gold wallet must exist where
// pickups can be taken.
#include "level/Pickup.h"

class Gold : public Pickup {
protected:
    void Give(qb::GameObject& taker) override;
};
