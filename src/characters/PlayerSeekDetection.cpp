/*
 * Passes whatever enters the trigger volume straight to catching::seekerLadder, unfiltered.
 */
#include "characters/PlayerSeekDetection.h"

#include "characters/CatchRules.h"

void PlayerSeekDetection::onTriggerEnter(qb::GameObject& other) { catching::seekerLadder(other); }
