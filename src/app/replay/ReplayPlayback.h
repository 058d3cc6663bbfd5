#pragma once
// Plays back a match that the game in a window recorded: the engine is rebuilt as the window
// had it (DesktopGame.h), the preferences store as the app found it, then every recorded frame
// runs with its own length after the input that came before it, and the final state is dumped.
// Same seed, same frames, same input: the same match, to the last frame.
//
// Recipe (quorbel-sim --replay FILE):
//   return playReplay(file, dataFolder, hooks, std::cout, std::cerr);
//
// Exit status as the driver's: 0 played to its end (one dump line on `out`), 2 when the file
// is refused (one line on `err` naming the file and the problem: broken, or of a newer format).
//
// Limits: the file is read whole before anything plays; no dumps along the way.
#include <filesystem>
#include <ostream>
#include <string>

#include "app/sim/DriverHooks.h"

namespace qb::sim {

int playReplay(const std::filesystem::path& file, const std::filesystem::path& data, const DriverHooks& hooks,
               std::ostream& out, std::ostream& err);

}  // namespace qb::sim
