/*
 * Passes each contact to the release ladder, ignoring which rung acted.
 */
#include "characters/ControlledAgentSeekDetection.h"

#include "characters/CatchRules.h"

void ControlledAgentSeekDetection::onTriggerEnter(qb::GameObject& other) { catching::releaseLadder(other); }
