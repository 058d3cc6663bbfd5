#pragma once
// A swinging obstacle: every frame its world x is sin(t x speed + randomOffset) x strength, with
// t the game time in seconds; y and z stay. The swing is centred on world x = 0, not on the
// obstacle's placed x (one placed at x = 20 jumps into the swing in its first frame); with the
// defaults it spans -9..9 with a period of 2 pi / 0.2, about 31.4 s. It stands still while game
// time is frozen.
//
// Recipe: on the obstacle's object; randomOffset is drawn from 0..2 when it starts.
// Limits: only x changes.
#include "platform/core/Component.h"

class ObstacleAnimation : public qb::Component {
public:
    float speed = 0.2f;        // radians per second
    float strength = 9.0f;     // world units: the swing's half width
    float randomOffset = 0.0f; // radians: the swing's phase, drawn at start from 0..2

    void onStart() override;
    void onFrame() override;
};
