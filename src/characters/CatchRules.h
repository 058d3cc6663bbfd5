#pragma once
// The catch rules, each written once, and the ladders the detection objects climb on contact.
// Their numbers (the cash a catch pays, a freed member's speed, the cages' scale) are
// CharacterTuning's.
//
// A rung is one named rule: it looks at the touched character and, when the rule applies, does
// all of it and says so; otherwise it changes nothing. A ladder tries its rungs top to bottom
// and stops at the first that acts, so a contact runs at most one rule.
//
//   findHiddenMember    Seek, a crowd member whose body mesh is invisible: shown, caged, its
//                       contact shape off (never found twice), stopped at speed 0, "Walk" off,
//                       popped in, the catch's cash, a find, the catch sound
//   cageMember          Hide, a free crowd member: caged, stopped at speed 0, "Walk" off,
//                       popped in, a catch, the catch sound (a caged one: nothing, silently)
//   cageHider           Hide, the free controlled agent: caged, its steering off, "Walk" off,
//                       popped in, the match lost a second later, the catch sound
//   freeMember          Hide, a caged crowd member: cage off, navigation on at the released
//                       speed and sent on, "Walk" on, one catch off the count, the catch's cash,
//                       the release sound
//   bigEnemyCagesMember either function, a free crowd member: caged, shown, navigation off at
//                       speed 0, "Walk" off, popped in, the catch's cash, a find, the catch sound (its
//                       contact shape stays on)
//   bigEnemyCagesHider  the controlled agent while the steered character's Cage is inactive:
//                       that Cage on and popped in alone to the cages' scale, the steered
//                       character's PlayerController off, "Walk" off, the match lost a second
//                       later, the catch sound
//
// The ladders: a seeker's (the player's seeker, any authored detection object, and the AI
// seeker before its turn) is findHiddenMember, cageMember, cageHider; the controlled agent's is
// freeMember; the big enemy's is bigEnemyCagesMember, bigEnemyCagesHider.
//
// Recipe:
//     void PlayerSeekDetection::onTriggerEnter(qb::GameObject& other) { catching::seekerLadder(other); }
//     if (catching::seekerLadder(other) == catching::Rung::CageHider) turnTowards(other);
// Limits: every report (count, cash, sounds) is skipped when its single instance does not
// exist; the parts are looked up as characters/Roles.h lays them out, absent ones skipped.
#include "platform/core/GameObject.h"

namespace catching {

// The rung that acted on a contact.
enum class Rung { None, FindHiddenMember, CageMember, CageHider, FreeMember, BigEnemyCagesMember, BigEnemyCagesHider };

bool findHiddenMember(qb::GameObject& touched);
bool cageMember(qb::GameObject& touched);
bool cageHider(qb::GameObject& touched);
bool freeMember(qb::GameObject& touched);
bool bigEnemyCagesMember(qb::GameObject& touched);
bool bigEnemyCagesHider(qb::GameObject& touched);

Rung seekerLadder(qb::GameObject& touched);
Rung releaseLadder(qb::GameObject& touched);
Rung bigEnemyLadder(qb::GameObject& touched);

}  // namespace catching
