// quorbel-sim: plays the game from a script, headless, at a fixed frame rate and seed.
// The command line and the script commands are described in app/sim/Options.h and
// app/sim/Script.h; what the game plugs in, in app/sim/DriverHooks.h.
#include <iostream>
#include <string>
#include <vector>

#include "app/sim/DriverHooks.h"
#include "app/sim/GameHooks.h"
#include "app/sim/ScreenshotHook.h"
#include "app/sim/SimMain.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    qb::sim::DriverHooks hooks;
    qb::sim::registerGameDriverHooks(hooks);
    qb::sim::addScreenshotHook(hooks);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return qb::sim::runSim(args, hooks, std::cin, std::cout, std::cerr);
}
