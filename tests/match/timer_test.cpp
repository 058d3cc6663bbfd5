// The countdown: its "MM : SS" text, its ticks and its decision when the time is used up.
#include <gtest/gtest.h>

#include "MatchFixture.h"

namespace {

using match_test::MatchTest;

// Checks the countdown from its text up to its decision. The text tests call TimeText alone; the
// others start a match with runMatch, step time at 60 frames a second and read the label, the tick
// sounds and the game's state. Starting takes one second off at once, and each later second takes
// another with a tick, so a label of zero still leaves one second before the match is decided.
TEST(TimerText, MinutesAndSecondsEachWithALeadingZeroUpToNine) {
    struct Row { int seconds; const char* shown; };
    // Minutes are not wrapped into hours or cut to two digits: 6000 seconds give 100 minutes. 599
    // and 600 lie on either side of the step from one minute digit to two.
    const Row rows[] = {
        {75, "01 : 15"}, {9, "00 : 09"}, {600, "10 : 00"}, {6000, "100 : 00"},
        {0, "00 : 00"},  {10, "00 : 10"}, {59, "00 : 59"}, {60, "01 : 00"}, {599, "09 : 59"},
    };
    for (const Row& r : rows) EXPECT_EQ(TimerController::TimeText(r.seconds), r.shown) << r.seconds;
}

class TimerTest : public MatchTest {};

TEST_F(TimerTest, ThirtySecondsShowAtOnceTickEverySecondAndDecideAfterThirty) {
    boot();
    runMatch(Function::Hide, 30, 4, 2);
    EXPECT_EQ(timeShown(), "00 : 29");   // at once, without a tick
    EXPECT_EQ(clockTicks(), 0);

    frames(59);
    EXPECT_EQ(timeShown(), "00 : 29");
    frames(1);
    EXPECT_EQ(timeShown(), "00 : 28");
    EXPECT_EQ(clockTicks(), 1);

    seconds(28);   // 29 s after the start
    // 29 at the start less 29 ticks is 0, yet the decision waits for the thirtieth tick.
    EXPECT_EQ(timeShown(), "00 : 00");
    EXPECT_EQ(clockTicks(), 29);
    EXPECT_FALSE(game().HasMatchEnded());

    frames(59);
    EXPECT_FALSE(game().HasMatchEnded());
    frames(1);   // 30 s: the last tick comes with the decision
    EXPECT_TRUE(game().HasMatchEnded());
    EXPECT_EQ(clockTicks(), 30);
    EXPECT_EQ(timeShown(), "00 : 00");
    EXPECT_EQ(events(), (std::vector<std::string>{"complete Hide 1"}));

    seconds(5);   // the countdown has ended: no more ticks
    EXPECT_EQ(clockTicks(), 30);
}

TEST_F(TimerTest, ACountdownOfZeroOrLessIsDecidedAtOnceWithNothingShown) {
    for (int start : {0, -4}) {
        SCOPED_TRACE(start);
        boot();
        // Kept for comparison: a countdown with no time left must not touch the label.
        const std::string before = timeShown();
        runMatch(Function::Hide, start, 4, 2);
        EXPECT_TRUE(game().HasMatchEnded());
        EXPECT_EQ(game().GameMode, Mode::Pause);   // the end stays; the counter's Play comes too late
        EXPECT_EQ(timeShown(), before);
        EXPECT_EQ(clockTicks(), 0);
        engine.service<qb::Analytics>() = qb::Analytics{};
    }
}

TEST_F(TimerTest, TimeAddedWhileRunningShowsAtTheNextTick) {
    boot();
    runMatch(Function::Hide, 5, 4, 2);
    seconds(1);
    // 5 becomes 4 at the start and 3 after one tick. Adding 5 gives 8, which the next tick shows
    // as 7.
    EXPECT_EQ(timeShown(), "00 : 03");
    timer().AddTime(5);
    EXPECT_EQ(timeShown(), "00 : 03");
    seconds(1);
    EXPECT_EQ(timeShown(), "00 : 07");
}

TEST_F(TimerTest, TimeAddedAfterZeroWasShownLetsTheMatchGoOn) {
    boot();
    runMatch(Function::Hide, 2, 4, 2);
    seconds(1);
    EXPECT_EQ(timeShown(), "00 : 00");
    // The time left goes from 0 to 3 before the deciding tick, so that tick shows 2 and the match
    // goes on.
    timer().AddTime(3);
    seconds(1);
    EXPECT_FALSE(game().HasMatchEnded());
    EXPECT_EQ(timeShown(), "00 : 02");
}

TEST_F(TimerTest, AddTimeStopsAtTheEndsOfTheIntRange) {
    boot();
    // 2147483600 + 1000 is past the largest int, and signed overflow is undefined in C++, so the
    // sum has to stop at the limit.
    timer().TotalTime = 2147483600;
    timer().AddTime(1000);
    EXPECT_EQ(timer().TotalTime, 2147483647);
    timer().TotalTime = -2147483600;
    timer().AddTime(-1000);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(timer().TotalTime, -2147483647 - 1);
}

TEST_F(TimerTest, SeekTimeOutIsDecidedByTheWinningCatches) {
    // Seek, 5 to catch, 3 to win: three finds win at time-out, two lose it at the next frame.
    struct Row { int finds; bool won; };
    // All the counts stay below the total of 5, so no row can complete by count before the time is
    // up.
    for (Row r : {Row{3, true}, Row{2, false}, Row{4, true}}) {
        SCOPED_TRACE(r.finds);
        boot();
        runMatch(Function::Seek, 3, 5, 3);
        for (int i = 0; i < r.finds; ++i) objective().OnFind();
        seconds(3);
        EXPECT_EQ(game().HasMatchEnded(), r.won);   // a loss waits one frame
        frames(1);
        EXPECT_TRUE(game().HasMatchEnded());
        EXPECT_EQ(failureShown(), !r.won);
        if (!r.won) {
            EXPECT_EQ(failedText->text, "TIME'S UP!");
        }
        EXPECT_EQ(events().back(), std::string(r.won ? "complete" : "fail") + " Seek 1");
        engine.service<qb::Analytics>() = qb::Analytics{};
    }
}

TEST_F(TimerTest, CompletionByCountStopsTheCountdownAndKeepsItsText) {
    boot();
    runMatch(Function::Seek, 30, 2, 1);
    seconds(3);
    // 30 becomes 29 at the start, and three ticks make 26.
    EXPECT_EQ(timeShown(), "00 : 26");
    objective().OnFind();
    objective().OnFind();
    EXPECT_TRUE(game().HasMatchEnded());
    // Taken after the end, so any later tick would show as a difference.
    const int ticks = clockTicks();
    seconds(5);
    EXPECT_EQ(timeShown(), "00 : 26");
    EXPECT_EQ(clockTicks(), ticks);
}

}  // namespace
