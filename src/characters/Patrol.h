#pragma once
// The patrol shared by the AI seeker and the big enemy.
//
// One cycle: the next destination is a random target point of the crowd other than the previous
// one; the agent walks there at speed 4 with "Walk" on; after 1 s it waits, frame by frame, until
// it has arrived (see ArrivalWatch); then it stops, "Walk" off, stands 1 s, and the next cycle
// begins. At the top of each cycle, in Pause: a patrol ends for good when the match is decided or
// has not begun running; a running match held by a camera move makes it wait for Play and walk on. Start it as a routine of the seeker's behaviour:
// startRoutine(Patrol(agent, animator)). `held`, when given, is asked at the top of every cycle:
// true ends the patrol where the seeker stands (the trapped big enemy).
// Limits: needs the crowd container and at least one target point.
#include <functional>

#include "platform/components/Animator.h"
#include "platform/components/NavAgent.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

inline constexpr float kPatrolSpeed = 4.0f;        // world units per second, written every cycle
inline constexpr float kArrivalDistance = 0.1f;    // this near counts as arrived
inline constexpr float kProgressStep = 0.01f;      // nearer by less than this is no progress
inline constexpr double kStallSeconds = 1.0;       // this long without progress counts as arrived

// Arrival on the way to a point: the remaining distance is at most 0.1, or it has not shrunk by
// 1 cm for 1 s (fed once a frame with the remaining distance and the game time).
class ArrivalWatch {
public:
    bool arrived(float remaining, double now);

private:
    bool started_ = false;
    float best_ = 0.0f;
    double since_ = 0.0;
};

qb::Routine Patrol(qb::Handle<qb::NavAgent> agent, qb::Handle<qb::Animator> animator,
                   std::function<bool()> held = {});
