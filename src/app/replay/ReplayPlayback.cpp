/*
 * Rebuilds a recorded match and prints its final state. The recorded preferences go into a home
 * folder first, then an engine is set up on that folder with the recorded seed and clock, the
 * frames run one after another, and a single dump line goes to `out`.
 */
#include "app/replay/ReplayPlayback.h"

#include <chrono>

#include "app/desktop/DesktopGame.h"
#include "app/sim/Dump.h"
#include "app/sim/HomeFolder.h"
#include "app/sim/SimMain.h"
#include "platform/core/Engine.h"
#include "platform/input/TapRouter.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/replay/ReplayFile.h"

namespace qb::sim {

int playReplay(const std::filesystem::path& file, const std::filesystem::path& data, const DriverHooks& hooks,
               std::ostream& out, std::ostream& err) {
    const ReplayRead read = readReplay(file);
    if (!read.replay) {
        err << "quorbel-sim: " << read.error << '\n';
        return kExitBadArguments;
    }
    const Replay& replay = *read.replay;
    std::string error;
    std::unique_ptr<HomeFolder> home = HomeFolder::open("", error);
    if (!home) {
        err << "quorbel-sim: " << error << '\n';
        return kExitBadArguments;
    }
    {
        // The store as the app found it when the match began.
        PrefsStore prefs(home->path() / "prefs.sqlite");
        // The block closes this store before the engine is installed on the same home folder. A
        // value that holds no int is written as a string.
        for (const auto& [key, value] : replay.start.prefs) {
            if (const int* i = std::get_if<int>(&value)) prefs.setInt(key, *i);
            else prefs.setString(key, std::get<std::string>(value));
        }
    }
    const auto utc = std::chrono::sys_seconds(std::chrono::seconds(replay.start.clockUtc));
    DesktopRun run{home->path(), data, replay.start.seed, WallClock(utc, std::chrono::seconds(replay.start.clockOffset)),
                   false};
    int status = kExitDone;
    {
        Engine engine;
        installDesktopGame(engine, run);
        startDesktopGame(engine, run);
        // Input goes in before its frame advances; applied afterwards it would reach the game a
        // frame late. Input recorded after the last frame is applied with no further frame.
        for (const ReplayFrame& f : replay.frames) {
            for (const InputEvent& e : f.before) applyInput(engine, e);
            engine.advanceFrame(f.ticks);
        }
        for (const InputEvent& e : replay.after) applyInput(engine, e);
        out << dumpLine(buildDump(engine, hooks)) << '\n' << std::flush;
    }
    return status;
}

}  // namespace qb::sim
