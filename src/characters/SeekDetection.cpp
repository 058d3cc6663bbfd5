/*
 * Forwards each trigger entry to catching::seekerLadder, keeping no state here.
 */
#include "characters/SeekDetection.h"

#include "characters/CatchRules.h"

void SeekDetection::onTriggerEnter(qb::GameObject& other) { catching::seekerLadder(other); }
