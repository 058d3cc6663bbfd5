#pragma once
// The steps that the catch rules share, each one line of a rule: show, cage, stop, pop in, and
// the reports to the count, the cash wallet and the sounds (each skipped when its single
// instance does not exist).
//
// Limits: they trust the character layout of CharacterParts.h and skip absent parts.
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"

namespace contact {

// The match's function is Seek / Hide (false when there is no match controller).
bool isSeekMatch();
bool isHideMatch();

// A hidden agent: tag "Agent" and its body mesh invisible.
bool isHiddenAgent(const qb::GameObject& o);

void showBody(qb::GameObject& o);              // body mesh visible
void setCage(qb::GameObject& o, bool on);      // child 2 active or not
void contactShapeOff(qb::GameObject& o);       // raises no further contacts
void stopNavigation(qb::GameObject& o);        // stop flag set, speed 0
void disableNavigation(qb::GameObject& o);     // navigation agent disabled, speed 0
void setWalk(qb::GameObject& o, bool on);      // "Walk" on its animation controller
void popIn(qb::GameObject& o, glm::vec3 target = glm::vec3(1.0f));

void payCash(int amount);
void reportFind();
void reportCaught();
void reportMainAgentCaught();
void reportReleased();
void catchSound();
void releaseSound();

// The rules of the player's seeker (PlayerSeekDetection, SeekDetection) for one contact.
void playerSideSeekerContact(qb::GameObject& touched);

}  // namespace contact
