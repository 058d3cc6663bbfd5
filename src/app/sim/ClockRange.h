#pragma once
// The years a script's wall clock may show.
//
// Recipe:
//   if (!clockInRange(clock)) refuse("--clock");                  // at start
//   if (!clockStaysInRange(clock, seconds)) refuse("clock advance");
//
// The game writes its reminders a week ahead with four-digit years, and reads them back at the
// next start; a clock past the end of year 9998 could write a reminder that no start accepts.
// Before 1970 the platform's local-time rules are not reliable. Both ends are local time.
//
// Limits: only the clock's own reading is checked; what the game adds to it is its own affair.
#include "platform/services/WallClock.h"

namespace qb::sim {

inline constexpr const char* kEarliestClock = "1970-01-01T00:00:00";
inline constexpr const char* kLatestClock = "9998-12-31T23:59:59";

// The clock's local time is within kEarliestClock..kLatestClock.
bool clockInRange(const WallClock& clock);
// It still is after moving `seconds` (>= 0) forward.
bool clockStaysInRange(const WallClock& clock, double seconds);

}  // namespace qb::sim
