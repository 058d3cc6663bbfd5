/*
 * Checks and reads local-time text, writes times back in the same form, and keeps a clock that
 * holds a UTC instant in microseconds plus one local offset. Text goes through parseLocalIso,
 * which yields a time or an error; startingAtLocal hands that error on, or subtracts the offset to
 * get the UTC instant. Local time is not stored but derived from instant and offset at each read.
 * The C library supplies the system zone's offsets, while chrono's types do the calendar
 * arithmetic.
 */
#include "platform/services/WallClock.h"

#include "platform/core/JsonText.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace qb {
namespace {

using namespace std::chrono;

// Doubles as the parser's template: its length is the required length, letters other than T stand
// for digits, and the rest must match exactly.
constexpr std::string_view kForm = "YYYY-MM-DDTHH:MM:SS";
constexpr double kMaxAdvanceSeconds = 1.0e10;  // about 317 years; keeps microseconds in range

// A short excerpt: the text may be anything a command line or a file held.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  out += qb::excerpt(text);
  out += '"';
  return out;
}

std::string describe(char c) {
  // Plain char may be signed; without the cast, byte 0xE9 would be widened as a negative number
  // and printed as 0xFFFFFFE9.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "'";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02X", byte);
  return buf;
}

std::string twoDigits(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

// Checks neither bounds nor characters, so the caller must have matched the text against kForm
// first. For "03" the value goes 0, then 0 * 10 + 3 = 3.
int number(std::string_view text, std::size_t at, std::size_t digits) {
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

LocalTimeParse fail(std::string_view text, const std::string& problem) {
  return {std::nullopt, "local time " + quoted(text) + ": " + problem};
}

// Local time minus UTC at the instant `t`, as the system time zone tells it.
seconds systemOffsetAt(std::time_t t) {
  std::tm local{};
  // If the conversion fails, the offset falls back to zero, so local time equals UTC.
  if (!localtime_r(&t, &local)) return seconds{0};
  return seconds{local.tm_gmtoff};
}

// The system time zone's offset for a local wall time (the one in force at that date).
seconds systemOffsetForLocal(local_seconds time) {
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss<seconds> clock{time - day};
  std::tm local{};
  // tm counts years from 1900 and months from 0, so March 2026 becomes 126 and 2.
  local.tm_year = static_cast<int>(date.year()) - 1900;
  local.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  local.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  local.tm_hour = static_cast<int>(clock.hours().count());
  local.tm_min = static_cast<int>(clock.minutes().count());
  local.tm_sec = static_cast<int>(clock.seconds().count());
  local.tm_isdst = -1;  // let the zone decide whether summer time applies
  const std::time_t t = std::mktime(&local);
  // mktime returns -1 when it cannot convert the time; the offset in force now is used then.
  if (t == static_cast<std::time_t>(-1)) return systemOffsetAt(std::time(nullptr));
  return seconds{local.tm_gmtoff};  // mktime fills in the offset it used
}

std::string format(seconds sinceEpoch) {
  const sys_seconds time{sinceEpoch};
  // floor rounds towards the past, so the time of day is never negative: -1 s gives 1969-12-31 and
  // 23:59:59.
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss<seconds> clock{time - day};
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return buf;
}

}  // namespace

LocalTimeParse parseLocalIso(std::string_view text) {
  // Checked first, because the loop below indexes the text by the form's positions.
  if (text.size() != kForm.size())
    return fail(text, "has " + std::to_string(text.size()) + " characters, expected " +
                          std::to_string(kForm.size()) + " in the form " + std::string(kForm));
  for (std::size_t i = 0; i < kForm.size(); ++i) {
    const char want = kForm[i];
    const bool digit = want >= 'A' && want <= 'Z' && want != 'T';
    const char got = text[i];
    if (digit ? (got < '0' || got > '9') : got != want)
      return fail(text, "character " + std::to_string(i + 1) + " is " + describe(got) +
                            ", expected " + (digit ? "a digit" : describe(want)) +
                            " in the form " + std::string(kForm));
  }
  const int y = number(text, 0, 4);
  const int mo = number(text, 5, 2);
  const int d = number(text, 8, 2);
  const int h = number(text, 11, 2);
  const int mi = number(text, 14, 2);
  const int s = number(text, 17, 2);
  // Must precede the day check, which looks up the last day of this month.
  if (mo < 1 || mo > 12) return fail(text, "month " + twoDigits(mo) + " is not between 01 and 12");
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                            day{static_cast<unsigned>(d)}};
  // For 2026-02-29 the last day is 28, so the error gives the range 01 to 28.
  if (!date.ok()) {
    const unsigned last = static_cast<unsigned>(
        year_month_day_last{year{y}, month_day_last{month{static_cast<unsigned>(mo)}}}.day());
    return fail(text, "day " + twoDigits(d) + " is not between 01 and " +
                          twoDigits(static_cast<int>(last)) + " for month " + twoDigits(mo) +
                          " of " + std::to_string(y));
  }
  if (h > 23) return fail(text, "hour " + twoDigits(h) + " is not between 00 and 23");
  if (mi > 59) return fail(text, "minute " + twoDigits(mi) + " is not between 00 and 59");
  if (s > 59) return fail(text, "second " + twoDigits(s) + " is not between 00 and 59");
  return {local_days{date} + hours{h} + minutes{mi} + seconds{s}, {}};
}

std::string formatIso(local_seconds time) { return format(time.time_since_epoch()); }
std::string formatIso(sys_seconds time) { return format(time.time_since_epoch()); }

WallClock::WallClock() {
  const auto now = system_clock::now();
  utc_ = floor<microseconds>(now);
  offset_ = systemOffsetAt(system_clock::to_time_t(now));
}

WallClock::WallClock(sys_seconds utcStart, seconds localOffset)
    : utc_(utcStart), offset_(localOffset) {}

WallClockStart WallClock::startingAtLocal(std::string_view isoLocal) {
  const LocalTimeParse parsed = parseLocalIso(isoLocal);
  if (!parsed.time) return {std::nullopt, parsed.error};
  // The first parse only finds the date for the offset lookup; the overload parses the text again.
  return startingAtLocal(isoLocal, systemOffsetForLocal(*parsed.time));
}

WallClockStart WallClock::startingAtLocal(std::string_view isoLocal, seconds localOffset) {
  const LocalTimeParse parsed = parseLocalIso(isoLocal);
  if (!parsed.time) return {std::nullopt, parsed.error};
  // With an offset of +3600 s, 09:30 local becomes 08:30 UTC.
  const sys_seconds utc{parsed.time->time_since_epoch() - localOffset};
  return {WallClock(utc, localOffset), {}};
}

bool WallClock::advance(double secondsForward) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(secondsForward >= 0.0 && secondsForward <= kMaxAdvanceSeconds)) return false;
  // Rounds to the nearest microsecond: a step of 1/60 s adds 16667.
  utc_ += microseconds{std::llround(secondsForward * 1.0e6)};
  return true;
}

sys_seconds WallClock::nowUtc() const { return floor<seconds>(utc_); }

local_seconds WallClock::nowLocal() const {
  return local_seconds{nowUtc().time_since_epoch() + offset_};
}

}  // namespace qb
