#pragma once
// The game's fields of the driver's state dump: the match, the HUD, the wallets, the sounds,
// the camera and the characters, read from the live behaviours. A part that is not there at
// the moment (no gameplay scene yet) adds nothing.
#include "app/sim/DriverHooks.h"

namespace qb::sim {

void addGameDumpSections(DriverHooks& hooks);

}  // namespace qb::sim
