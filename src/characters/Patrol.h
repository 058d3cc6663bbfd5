#pragma once
// The patrol shared by the AI seeker and the big enemy.
//
// One cycle: if the match is not running (GameMode not Play) the patrol ends for good; else the
// next destination is a random target point of the crowd other than the previous one; the
// agent walks there at speed 4 with "Walk" on; after 1 s it waits, frame by frame, until the
// remaining distance is exactly 0; then it stops, "Walk" off, stands 1 s, and the next cycle
// begins. Start it as a routine of the seeker's behaviour: startRoutine(Patrol(agent, animator)).
// Limits: needs the crowd container and at least one target point; a destination that cannot be
// reached exactly holds the patrol at the waiting step for good.
#include "platform/components/Animator.h"
#include "platform/components/NavAgent.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

inline constexpr float kPatrolSpeed = 4.0f;   // world units per second, written every cycle

qb::Routine Patrol(qb::Handle<qb::NavAgent> agent, qb::Handle<qb::Animator> animator);
