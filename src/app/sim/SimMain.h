#pragma once
// The whole quorbel-sim program, callable from a test: reads the command line, prepares the
// home folder, reads and checks the script, runs it, and gives the exit status.
//
// Recipe (sim_main.cpp):
//   qb::sim::DriverHooks hooks;
//   registerTheGame(hooks);
//   return qb::sim::runSim(args, hooks, std::cin, std::cout, std::cerr);
//
// Exit status: kExitDone when the script ran to its end, kExitScriptError on a script error
// (every bad line is reported before anything runs; a command that fails while running stops
// the script), kExitBadArguments on a bad command line, folder, clock or unreadable script,
// with the usage line on `err`.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/DriverHooks.h"

namespace qb::sim {

inline constexpr int kExitDone = 0;
inline constexpr int kExitScriptError = 1;
inline constexpr int kExitBadArguments = 2;

// `args` without the program name.
int runSim(const std::vector<std::string>& args, DriverHooks& hooks, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace qb::sim
