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
// (a command that fails while running stops the script), kExitBadArguments on a bad command
// line, folder, clock or unreadable script, with the usage line on `err`.
//
// A script file is read whole and every bad line is reported before anything runs. A script
// on standard input ("-") is read a line at a time as it arrives and each line runs at once,
// so a program on the other end of a pipe can read each dump (flushed as it is written)
// before it sends the next command; there a bad line stops the run at that line. The home
// folder and the driver are made at the first command.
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
