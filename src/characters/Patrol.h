#pragma once
// The patrol shared by the AI seeker and the big enemy.
//
// One cycle: the next destination is a random target point of the crowd other than the previous
// one; the agent walks there at the patrol's speed with "Walk" on; after walkBeforeArrival it
// waits, frame by frame, until it has arrived (see ArrivalWatch); then it stops, "Walk" off,
// stands standAtPoint, and the next cycle begins (the numbers are CharacterTuning::Patrol's). At the top of each cycle, in Pause: a patrol ends for good when the match is decided or
// has not begun running; a running match held by a camera move makes it wait for Play and walk on. Start it as a routine of the seeker's behaviour:
// startRoutine(Patrol(agent, animator)). `held`, when given, is asked at the top of every cycle:
// true ends the patrol where the seeker stands (the trapped big enemy).
// Limits: needs the crowd container and at least one target point.
#include <functional>

#include "characters/CharacterTuning.h"
#include "platform/components/Animator.h"
#include "platform/components/NavAgent.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

// Arrival on the way to a point: the remaining distance is at most arrivedWithin, or it has not
// shrunk by progressStep for stallSeconds (fed once a frame with the remaining distance and the
// game time).
class ArrivalWatch {
public:
    explicit ArrivalWatch(const CharacterTuning::Patrol& tuning) : tuning_(tuning) {}
    bool arrived(float remaining, double now);

private:
    CharacterTuning::Patrol tuning_;
    bool started_ = false;
    float best_ = 0.0f;
    double since_ = 0.0;
};

qb::Routine Patrol(qb::Handle<qb::NavAgent> agent, qb::Handle<qb::Animator> animator,
                   std::function<bool()> held = {});
