#pragma once
// The level objects' authored numbers: the tyre trap's swing and the burst wheels, the opening
// walls' approach, the footprints' fading and boldness, the walk-through zone's flashing, the
// pickups' burst and spin, the grid generator's cells. Designer data (data/tunables.json, read by content/TunablesFile.h), reaching the
// objects as an engine service installed with the scenes.
//
// Recipe:
//     co_await qb::waitSeconds(objectTuning().tyre.holdSeconds);
//
// Limits: asking before one is installed is a programmer's mistake (the engine stops, naming
// the asker's file and line). The designer file is the values' one source.
#include "platform/core/Engine.h"

struct ObjectTuning {
    struct Tyre {
        float tiltDegrees;       // how far the trap swings away
        float tiltRate;          // degrees per second of frame time
        double holdSeconds;      // tilted away, harmless
        double restSeconds;      // flat, dangerous
        float burstShrink;       // a burst wheel's radius is divided by this
    } tyre;
    float openerApproachRate;    // per second: share of the way left per frame, over the frame time
    struct Footprints {
        float trailFadeRate;     // a trail's strength lost per second
        float markFadeRate;      // a mark's opacity lost per second
        float boldGrow;          // a bold mark's size over a plain one's
        float boldEdgeAlpha;     // a bold mark's edge's opacity at the mark's full opacity
    } footprints;
    double walkthroughBlinkStep; // seconds between the walk-through marker's switches
    double pickupBurstSeconds;   // how long a pickup's burst is let play
    float spinDegreesPerFrame;   // the turn of pickups and the confiner, each frame
    struct Generator {
        int cellStep;            // world units between the grid generator's cells
        float wallChance;        // a draw above this is a wall
        float wallHeight;        // the height a wall block is placed at
        float characterHeight;   // the height the character is placed at
    } generator;
};

inline const ObjectTuning& objectTuning(const char* askerFile = __builtin_FILE(), int askerLine = __builtin_LINE()) {
    return qb::engine().service<ObjectTuning>(askerFile, askerLine);
}
