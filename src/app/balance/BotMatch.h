#pragma once
// One match of the balance sweep: the game booted through the scripted driver, in this process,
// on one level, one function, one bot and one seed, played until the match ends.
//
// Recipe:
//   MatchResult r = playMatch({3, Function::Hide, Strategy::Flee, 7}, dataFolder, level);
//   if (!r.error.empty()) ...;   // the driver refused a command: a fault of the tool or the game
//   std::string script;          // or with &script: the driver script that replays it exactly
//
// The match is played at 60 frames per second from a fresh home folder (no gold, every skin as
// at first launch) and a fixed wall clock; the bot looks and steers every kBotFrames frames with
// a finger held at the screen's centre and moved toward its heading at full throttle. Each look
// gives the bot the dump and what its screen shows of it (Senses.h). A match
// the game has not decided by its countdown plus a minute is cut off (ended = false).
// The script, run with `quorbel-sim --seed SEED --data DATA`, gives the same match frame for
// frame, since the driver is deterministic and the bot decides only from the dumps it reads.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/balance/Bots.h"
#include "content/LevelData.h"

namespace balance {

inline constexpr int kBotFrames = 6;

struct MatchSetup {
    int level = 1;
    Function function = Function::Hide;
    Strategy strategy = Strategy::Idle;
    uint64_t seed = 1;
};

struct MatchResult {
    MatchSetup setup;
    bool ended = false;     // the game decided the match
    bool won = false;
    double length = 0;      // game seconds from the set-up to the decision
    int catches = 0;        // the objective's count when the match ended
    int gold = 0;           // gold taken from pickups in the match
    // Tension, measured on the game's own state (not what the bot saw):
    float closestSeeker = -1;      // Hide: the nearest a free seeker came to the hider, once let go; -1 never
    double winningCountLeft = -1;  // Seek: countdown seconds left when the winning count was reached; -1 never
    std::vector<double> catchLeft; // Seek: countdown seconds left as the count reached 1, 2, ...
    std::string error;      // "" unless the driver refused a command
};

MatchResult playMatch(const MatchSetup& setup, const std::filesystem::path& data, const LevelData& level,
                      std::string* script = nullptr);

}  // namespace balance
