#pragma once
// Plugs the game into the scripted driver: its scenes, `boot`, `place` and its dump fields.
#include "app/sim/DriverHooks.h"

namespace qb::sim {

void registerGameDriverHooks(DriverHooks& hooks);

}  // namespace qb::sim
