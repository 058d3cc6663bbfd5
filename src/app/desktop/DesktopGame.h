#pragma once
// The game as the desktop program runs it, made in one place so that a replay rebuilds exactly
// the engine the window played in: the same services in the same order, the self-answering
// simulated ad networks seeded like the game, the keyboard and gamepad with the game's way
// back, the same scenes.
//
// Recipe (the window; a replay does the same without the window, see ReplayPlayback.h):
//   qb::Engine engine;
//   DesktopRun run{home, data, seed, clock};
//   installDesktopGame(engine, run);
//   window->attach(engine);                       // the tap router, the renderer, the sound
//   ReplayStart start = replayStartOf(engine, run);   // before anything is played
//   LevelSet levels = startDesktopGame(engine, run);  // "Loading" is loaded
//
// Limits: one engine per run; the ad networks' answers follow the seed and the frames' lengths.
#include <cstdint>
#include <filesystem>

#include "content/GameScenes.h"
#include "platform/replay/ReplayFile.h"
#include "platform/services/WallClock.h"

namespace qb {
class Engine;
}

struct DesktopRun {
    std::filesystem::path home;   // the user's data folder
    std::filesystem::path data;   // the authored data folder
    uint64_t seed = 1;
    qb::WallClock clock;
    bool onDevice = true;         // opens links and rumbles for real (false in a replay)
};

// The controls that Escape and the gamepad's B press, the first one on screen winning.
const std::vector<std::string>& desktopBackControls();
// Keys, the gamepad's stick and the button focus, with the game's way back.
void installDesktopControls(qb::Engine& engine);

void installDesktopGame(qb::Engine& engine, const DesktopRun& run);
qb::ReplayStart replayStartOf(qb::Engine& engine, const DesktopRun& run);
LevelSet startDesktopGame(qb::Engine& engine, const DesktopRun& run);
