#pragma once
// The characters' authored numbers: how fast the steered character goes, how the seekers
// patrol, how the crowd walks and blinks, what a catch pays and how big a cage pops in. They
// are designer data (data/tunables.json, read by content/TunablesFile.h) and reach the
// behaviours as an engine service, installed with the scenes.
//
// Recipe:
//     engine.installService(std::make_unique<CharacterTuning>(read));   // content does this
//     const float speed = characterTuning().player.hideSpeed;
//
// Limits: asking before one is installed is a programmer's mistake (the engine stops, naming
// the asker's file and line). The values carry no defaults here: the designer file is their
// one source (the program keeps a built-in copy of it).
#include <glm/glm.hpp>

#include "platform/core/Engine.h"

struct CharacterTuning {
    struct Player {
        float hideSpeed;           // world units per second at full throttle, hiding in the crowd
        float seekSpeed;           // ... seeking
        float swimSlowdown;        // speed lost in water
        float burstGain;           // speed gained by a burst
        float burstAnimSpeed;      // animation playback during a burst
        double burstSeconds;       // how long a burst lasts
        float gravity;             // world units per step, gained per second of falling
        int fullThrottleShare;     // a drag of the screen's width over this is full throttle
    } player;
    struct Patrol {
        float speed;               // world units per second, written every cycle
        float arrivedWithin;       // this near counts as arrived
        float progressStep;        // nearer by less than this is no progress
        double stallSeconds;       // this long without progress counts as arrived
        double walkBeforeArrival;  // seconds walking before arrival is tested
        double standAtPoint;       // seconds standing at each point
    } patrol;
    struct Crowd {
        float arrivedWithin;       // a walker this near its point is given the next one
        double fadeDelay;          // seconds from the fade's start to the hidden crowd (Seek)
        double blinkSeconds;       // seconds shown, then seconds hidden, per blink
        float releasedSpeed;       // a freed member walks on at this speed
    } crowd;
    struct Catches {
        int cash;                  // a find, a release and the big enemy's catch each pay this
        glm::vec3 cage;            // the scale a crowd member's or the hider's cage pops in to
        glm::vec3 bigEnemyCage;    // the scale of the big enemy's own cage when it is trapped
    } catches;
};

inline const CharacterTuning& characterTuning(const char* askerFile = __builtin_FILE(),
                                              int askerLine = __builtin_LINE()) {
    return qb::engine().service<CharacterTuning>(askerFile, askerLine);
}
