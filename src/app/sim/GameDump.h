#pragma once
// The game's fields of the driver's state dump: the match, the HUD, the wallets, the sounds,
// the camera and the characters, read from the live behaviours. A part that is not there at
// the moment (no gameplay scene yet) adds nothing.
//
// "cues", the hints of our own (data/cues.json), as drawn after the frame last run:
//   {"markers": [{"target": "autoplayer"|"bigenemy", "screen": [x, y] (pixels, origin bottom-left),
//                 "scale": float, "pulse": float (0..1)}],            the seekers' edge markers shown
//    "proximity": {"active": bool, "distance": float|null (m, to the nearest hidden member within
//                  the radius), "period": float|null (s between pulses)}}
// The nearness pulse's vibrations are not in "vibrations" (the game's own), nor its ping in
// "sounds": those keep meaning the match's events.
#include "app/sim/DriverHooks.h"

namespace qb::sim {

void addGameDumpSections(DriverHooks& hooks);

}  // namespace qb::sim
