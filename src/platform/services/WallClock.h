#pragma once
// The wall clock: the date and time of day, in UTC and in the player's local time.
//
// Recipe:
//   WallClock clock;                                    // starts at the real now
//   auto start = WallClock::startingAtLocal("2026-03-01T09:30:00");
//   if (!start.clock) report(start.error);              // the error names the problem
//   clock.advance(86400);                               // a day later, without running frames
//   formatIso(clock.nowLocal() + std::chrono::days{1})  // "2026-03-02T09:30:00"
//
// Limits: the clock never moves by itself after its start; only advance() moves it, so
// everything that reads it is deterministic. The local offset is read from the system time
// zone once, when the clock is made, and kept: a clock advanced across a daylight-saving change
// keeps the offset it started with. Times are whole seconds when read; advance() keeps the
// fractions (to the microsecond) so that small steps add up. Only the form
// "YYYY-MM-DDTHH:MM:SS" is read and written (no zone suffix, no fractions).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

// The outcome of reading a local time: the time, or what is wrong with the text.
struct LocalTimeParse {
  std::optional<std::chrono::local_seconds> time;
  std::string error;  // empty when time is set
};

// Reads "YYYY-MM-DDTHH:MM:SS" strictly: exactly 19 characters, the separators in place, a real
// calendar date (leap years counted), hours 00-23, minutes and seconds 00-59.
LocalTimeParse parseLocalIso(std::string_view text);

// "YYYY-MM-DDTHH:MM:SS".
std::string formatIso(std::chrono::local_seconds time);
std::string formatIso(std::chrono::sys_seconds time);

// The outcome of starting a clock from a text: the clock, or what is wrong with the text.
struct WallClockStart;

class WallClock {
 public:
  // Starts at the real now, with the system time zone's current offset.
  WallClock();
  // Starts at the given UTC second with a fixed local offset (east of UTC positive).
  WallClock(std::chrono::sys_seconds utcStart, std::chrono::seconds localOffset);

  // Starts at a local time given as "YYYY-MM-DDTHH:MM:SS", with the offset the system time
  // zone has at that local time.
  static WallClockStart startingAtLocal(std::string_view isoLocal);
  // The same with an explicit local offset, independent of the machine's time zone.
  static WallClockStart startingAtLocal(std::string_view isoLocal,
                                        std::chrono::seconds localOffset);

  // Moves UTC and local time forward by `seconds` (0 to 1e10, fractions kept to the
  // microsecond). Anything else (negative, not a number, too large) changes nothing and
  // returns false.
  bool advance(double seconds);

  std::chrono::sys_seconds nowUtc() const;
  std::chrono::local_seconds nowLocal() const;
  // Local time minus UTC, fixed for the clock's life.
  std::chrono::seconds localOffset() const { return offset_; }

 private:
  std::chrono::sys_time<std::chrono::microseconds> utc_;
  std::chrono::seconds offset_;
};

struct WallClockStart {
  std::optional<WallClock> clock;
  std::string error;  // empty when clock is set
};

}  // namespace qb
