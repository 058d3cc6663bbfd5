#pragma once
// Contact rules shared by the level objects.
//
// isPlayerSide: only the characters the player steers take pickups, swim and trip the confiner:
// the player's seeker (tag "Player") and the controlled agent (tag "ControlledAgent"). The AI
// seeker ("AutoPlayer") and the crowd ("Agent") never do.
// switchOffContactShapes: a one-shot object (a taken pickup, a tripped confiner) raises no
// further contacts once every contact shape on its own object is off.
#include <string>

#include "platform/core/GameObject.h"

bool isPlayerSide(const std::string& tag);
void switchOffContactShapes(qb::GameObject& o);
