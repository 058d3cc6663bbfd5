#pragma once
// The headless demo: a match played by one of the balance tool's bots through the driver, told
// as it goes.
#include <filesystem>
#include <ostream>

namespace qb {

// A Seek match on level 1 of the authored data in `data`, played by the bot that walks the
// crowd's routes as a player who knows the level would (on the shipped levels it finds them
// all), printing the course and the result to `out`; returns the driver's exit status (0 when
// the match was played).
int playHeadlessDemo(std::ostream& out, const std::filesystem::path& data);

}  // namespace qb
