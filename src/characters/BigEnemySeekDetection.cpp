#include "characters/BigEnemySeekDetection.h"

#include "characters/CatchRules.h"

// The big enemy catches in either function and goes on patrolling afterwards.
void BigEnemySeekDetection::onTriggerEnter(qb::GameObject& other) { catching::bigEnemyLadder(other); }
