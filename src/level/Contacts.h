#pragma once
// A one-shot level object (a taken pickup, a tripped confiner) raises no further contacts once
// every contact shape on its own object is off. Who may trip one is role::isPlayerSide
// (characters/Roles.h).
#include "platform/core/GameObject.h"

void switchOffContactShapes(qb::GameObject& o);
