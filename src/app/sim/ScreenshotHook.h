#pragma once
// The driver's `screenshot FILE` through the real renderer (platform/window/Screenshot.h).
//
// Recipe (where the driver's hooks are filled in, e.g. sim_main.cpp):
//   registerGame(hooks);                   // the game's own hooks first
//   qb::sim::addScreenshotHook(hooks);     // then this: it wraps the setup the game set
//
// It sets hooks.screenshot, and wraps hooks.setup so that the particles' and animations'
// clock runs from the first frame (a later shot then shows effects at their true age).
#include "app/sim/DriverHooks.h"

namespace qb::sim {

void addScreenshotHook(DriverHooks& hooks);

}  // namespace qb::sim
