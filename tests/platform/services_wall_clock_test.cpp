// The wall clock: reading start times, moving on, and writing times back.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/services/WallClock.h"

namespace qb {
namespace {

using namespace std::chrono;

class GoodTimes : public ::testing::TestWithParam<const char*> {};

// Parsing and formatting must undo each other exactly. The error text must be empty on success,
// not just ignored.
TEST_P(GoodTimes, ReadsAndWritesBackTheSameText) {
  const LocalTimeParse parsed = parseLocalIso(GetParam());
  ASSERT_TRUE(parsed.time) << parsed.error;
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(formatIso(*parsed.time), GetParam());
}

// 2000 is a leap year because it divides by 400. The last second of 1969 is -1 second from the
// epoch, so the day must be rounded down; rounding towards zero would give 1970-01-01.
INSTANTIATE_TEST_SUITE_P(WallClock, GoodTimes,
                         ::testing::Values("2026-03-01T09:30:00", "2024-02-29T23:59:59",
                                           "2000-02-29T00:00:00", "1970-01-01T00:00:00",
                                           "1969-12-31T23:59:59", "2026-12-31T00:00:59"));

TEST(WallClockParse, FieldsLandOnTheCalendar) {
  const LocalTimeParse parsed = parseLocalIso("2026-03-01T09:30:05");
  ASSERT_TRUE(parsed.time);
  // Builds the expected time from calendar types without formatIso, so a mistake shared by parser
  // and formatter cannot cancel itself out.
  EXPECT_EQ(*parsed.time, local_days{year{2026} / March / 1} + 9h + 30min + 5s);
}

struct BadRow {
  const char* text;
  const char* problem;  // part of the error message
};

// Prints the expected problem instead of the text, which may be empty or contain a newline.
void PrintTo(const BadRow& row, std::ostream* os) { *os << row.problem; }

class BadTimes : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadTimes, AreRefusedWithTheProblemNamed) {
  const BadRow row = GetParam();
  const LocalTimeParse parsed = parseLocalIso(row.text);
  EXPECT_FALSE(parsed.time);
  EXPECT_NE(parsed.error.find(row.problem), std::string::npos) << parsed.error;
  // Whatever the problem, the message must begin with these words; rfind with position 0 tests for
  // a prefix.
  EXPECT_EQ(parsed.error.rfind("local time \"", 0), 0u) << parsed.error;
}

// Positions count from 1, so "character 11" is index 10. The length is judged first:
// "2026-3-01T09:30:00" is reported as 18 characters, not as a misplaced dash. The day limit
// follows month and year, so 1900, which divides by 100 but not by 400, has 28 days in February.
// Second 60 is refused, so leap seconds cannot be written.
INSTANTIATE_TEST_SUITE_P(
    WallClock, BadTimes,
    ::testing::Values(
        BadRow{"", "has 0 characters, expected 19 in the form YYYY-MM-DDTHH:MM:SS"},
        BadRow{"2026-3-01T09:30:00", "has 18 characters"},
        BadRow{"2026-03-01T09:30:00Z", "has 20 characters"},
        BadRow{"2026-03-01T09:30", "has 16 characters"},
        BadRow{"2026-03-01 09:30:00", "character 11 is ' ', expected 'T'"},
        BadRow{"2026/03/01T09:30:00", "character 5 is '/', expected '-'"},
        BadRow{"2026-03-01T09:3a:00", "character 16 is 'a', expected a digit"},
        BadRow{"+026-03-01T09:30:00", "character 1 is '+', expected a digit"},
        BadRow{"2026-03-01T09:30:0\n", "character 19 is byte 0x0A, expected a digit"},
        BadRow{"2026-13-01T00:00:00", "month 13 is not between 01 and 12"},
        BadRow{"2026-00-10T00:00:00", "month 00 is not between 01 and 12"},
        BadRow{"2026-02-29T00:00:00", "day 29 is not between 01 and 28 for month 02 of 2026"},
        BadRow{"1900-02-29T00:00:00", "day 29 is not between 01 and 28 for month 02 of 1900"},
        BadRow{"2026-04-31T00:00:00", "day 31 is not between 01 and 30"},
        BadRow{"2026-04-00T00:00:00", "day 00 is not between 01 and 30"},
        BadRow{"2026-03-01T24:00:00", "hour 24 is not between 00 and 23"},
        BadRow{"2026-03-01T09:60:00", "minute 60 is not between 00 and 59"},
        BadRow{"2026-03-01T09:30:60", "second 60 is not between 00 and 59"}));

TEST(WallClock, LocalAndUtcDifferByTheFixedOffset) {
  struct Row {
    const char* local;
    int offsetMinutes;
    const char* utc;
  };
  // UTC is local time minus the offset: 09:30 less 60 minutes is 08:30. The second row crosses
  // back into February, the third adds five hours and lands in the next year, and the last has an
  // offset that is not a whole hour.
  for (const Row& row : {Row{"2026-03-01T09:30:00", 60, "2026-03-01T08:30:00"},
                         Row{"2026-03-01T01:00:00", 120, "2026-02-28T23:00:00"},
                         Row{"2026-12-31T22:00:00", -300, "2027-01-01T03:00:00"},
                         Row{"2026-06-15T12:00:00", 330, "2026-06-15T06:30:00"}}) {
    SCOPED_TRACE(row.local);
    const WallClockStart start = WallClock::startingAtLocal(row.local, minutes{row.offsetMinutes});
    ASSERT_TRUE(start.clock) << start.error;
    EXPECT_EQ(formatIso(start.clock->nowLocal()), row.local);
    EXPECT_EQ(formatIso(start.clock->nowUtc()), row.utc);
    EXPECT_EQ(start.clock->localOffset(), minutes{row.offsetMinutes});
  }
}

TEST(WallClock, AdvanceMovesBothTimesAndKeepsFractions) {
  WallClock clock = *WallClock::startingAtLocal("2026-12-31T23:59:30", 1h).clock;
  EXPECT_TRUE(clock.advance(45));
  EXPECT_EQ(formatIso(clock.nowLocal()), "2027-01-01T00:00:15");
  EXPECT_EQ(formatIso(clock.nowUtc()), "2026-12-31T23:00:15");
  // Three steps of 0.4 make 1.2 seconds, so the clock shows one second more. If each step were cut
  // to whole seconds, it would still show 15.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(clock.advance(0.4));
  EXPECT_EQ(formatIso(clock.nowLocal()), "2027-01-01T00:00:16") << "1.2 s added up";
  EXPECT_TRUE(clock.advance(0));
  EXPECT_TRUE(clock.advance(7 * 86400.0));
  EXPECT_EQ(formatIso(clock.nowLocal()), "2027-01-08T00:00:16");
  // Adding to the returned time does not move the clock itself.
  EXPECT_EQ(formatIso(clock.nowLocal() + days{1}), "2027-01-09T00:00:16");
}

TEST(WallClock, AdvanceRefusesWhatCannotBeAStepForward) {
  WallClock clock(sys_days{year{2026} / 3 / 1}, 0s);
  // Even a tiny negative step is refused and not rounded to zero. The last value is finite but
  // about 31,700 years long. The clock must stay unchanged after each refusal, which is why one
  // clock can serve the whole loop.
  for (double bad : {-1.0, -0.000001, std::nan(""), std::numeric_limits<double>::infinity(), 1e12}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(clock.advance(bad));
    EXPECT_EQ(formatIso(clock.nowUtc()), "2026-03-01T00:00:00");
  }
}

TEST(WallClock, BadStartTextGivesNoClockAndTheError) {
  const WallClockStart start = WallClock::startingAtLocal("2026-02-30T10:00:00");
  EXPECT_FALSE(start.clock);
  // The parser's complaint about the day reaches the caller of startingAtLocal.
  EXPECT_NE(start.error.find("day 30"), std::string::npos) << start.error;
}

// Sets the process's time zone for one test and puts the old one back.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    // Copied before setenv runs, because changing the variable may invalidate the pointer from
    // getenv.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again; the change applies to the whole process.
    tzset();
  }
  // Also runs when an ASSERT leaves the test early, so the changed zone does not leak into later
  // tests.
  ~ZoneGuard() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  // Empty when TZ was not set at all. The variable is then removed, since an empty TZ is not the
  // same as none.
  std::optional<std::string> old_;
};

TEST(WallClock, SystemOffsetIsTheOneInForceAtTheStartDate) {
  // Central European time written as a rule, so no zone database is needed.
  ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
  // In the zone rule the sign is reversed, so CET-1 lies one hour east of UTC. January noon is
  // then 11:00 UTC, and July noon, in summer time, is 10:00 UTC.
  const WallClockStart winter = WallClock::startingAtLocal("2026-01-15T12:00:00");
  const WallClockStart summer = WallClock::startingAtLocal("2026-07-15T12:00:00");
  ASSERT_TRUE(winter.clock && summer.clock);
  EXPECT_EQ(winter.clock->localOffset(), 1h);
  EXPECT_EQ(formatIso(winter.clock->nowUtc()), "2026-01-15T11:00:00");
  EXPECT_EQ(summer.clock->localOffset(), 2h);
  EXPECT_EQ(formatIso(summer.clock->nowUtc()), "2026-07-15T10:00:00");

  // Kept for the clock's life, also across the change back to winter time.
  WallClock clock = *summer.clock;
  // 120 days after 15 July is 12 November, when winter time is back in force. The clock still
  // shows 12:00 because it keeps its two-hour offset; looking the offset up again would give
  // 11:00.
  clock.advance(120 * 86400.0);
  EXPECT_EQ(formatIso(clock.nowLocal()), "2026-11-12T12:00:00");
}

TEST(WallClock, RealStartTakesTheSystemOffset) {
  ZoneGuard zone("XYZ-5:30");  // a fixed 5 h 30 min east of UTC
  const WallClock clock;
  EXPECT_EQ(clock.localOffset(), 5h + 30min);
  // Local and UTC times are different types, so their counts since the epoch are compared. Exact
  // equality needs both calls to use the same stored moment, with no ticking between them.
  EXPECT_EQ(clock.nowLocal().time_since_epoch() - clock.nowUtc().time_since_epoch(), 5h + 30min);
}

}  // namespace
}  // namespace qb
