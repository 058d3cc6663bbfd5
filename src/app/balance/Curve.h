#pragma once
// The difficulty curve a player feels: the levels come in waves, and the hardest level of each
// wave (the lowest win rate of the skilled bots, `watch` and `read`) should be followed by a
// breather at least 15 points easier.
//
// Recipe:
//   for (const Dip& d : dips(rows)) if (!d.eased) ...;   // a hard level with no breather after it
//
// A level's skill rate is the mean of `watch`'s and `read`'s win rates (whichever were played).
// The waves are the level set's: 1-3 (first steps), 4-10, 11-17, 18-24, 25-30; a set of other
// size is cut into waves of seven from level 4.
#include <optional>
#include <utility>
#include <vector>

#include "app/balance/Report.h"

namespace balance {

inline constexpr double kBreatherLift = 0.15;

struct Dip {
    int first = 0, last = 0;     // the wave
    int hard = 0;                // its hardest level
    double hardRate = 0;
    int next = 0;                // the level after it; 0 when none
    double nextRate = 0;
    bool eased = false;          // the next level is at least 15 points easier
};

std::vector<std::pair<int, int>> waves(int levels);
std::optional<double> skillRate(const std::vector<Row>& rows, int level);
std::vector<Dip> dips(const std::vector<Row>& rows);

}  // namespace balance
