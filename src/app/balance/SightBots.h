#pragma once
// The two bots that play like people, from only what the screen shows (View::sight).
//
// `watch` (Hide): follows each seeker in view, guesses from its last steps where it is walking,
// and steps off that way before it comes; with no seeker in view it waits in the lee of a wall,
// on the side away from where the seeker was last seen or its edge marker points, and runs from
// a marker that has grown near.
// `read` (Seek): remembers where it saw the crowd walking before it faded and goes there first,
// follows footprints, homes in with the closeness cue (warmer or colder as it walks), and
// otherwise walks the ground it has not searched yet, nearest first.
#include <cstdint>
#include <memory>

#include "app/balance/Bots.h"
#include "app/balance/WalkGrid.h"

namespace balance {

std::unique_ptr<Bot> makeWatchBot(const WalkGrid& grid, uint64_t seed);
std::unique_ptr<Bot> makeReadBot(const WalkGrid& grid, uint64_t seed);

}  // namespace balance
