// The catch counter: completion when the count lands on the total, the controlled agent's
// capture, releases, and the more-than-half rule of OnTimeOut.
#include <gtest/gtest.h>

#include "MatchFixture.h"

namespace {

using match_test::MatchTest;

// Each test boots a scene, starts a match through runMatch with a function, a time, a total and
// the winning catches, then plays the level's part by calling the objective's event methods
// directly. The count feeds the game's completion, while a capture of the controlled agent also
// arms a failure one second later, so the tests step frames to see which of the two decides.
// Results are read from the game, the catch label, the two end screens and the analytics events.
class Objective : public MatchTest {};

TEST_F(Objective, TheCountCompletesWhenItReachesTheTotal) {
    boot();
    runMatch(Function::Seek, 60, 5, 3);
    for (int i = 1; i <= 4; ++i) {
        objective().OnFind();
        ASSERT_FALSE(game().HasMatchEnded()) << i;
    }
    EXPECT_EQ(catchesShown(), "4 / 5");
    objective().OnFind();
    EXPECT_TRUE(game().HasMatchEnded());   // at once
    EXPECT_EQ(events(), (std::vector<std::string>{"complete Seek 1"}));
    seconds(3);
    EXPECT_TRUE(completionShown());
}

TEST_F(Objective, ACountThatStepsPastTheTotalCompletesNothing) {
    boot();
    runMatch(Function::Hide, 60, 3, 1);
    objective().OnCaught();
    objective().OnCaught();
    objective().OnMainAgentCaught();   // 3 = the total, without the test
    EXPECT_FALSE(game().HasMatchEnded());
    // Completion needs the count to equal the total, so 4 against 3 completes nothing and the
    // capture's delayed failure is left to decide.
    objective().OnCaught();            // 4: past it
    EXPECT_FALSE(game().HasMatchEnded());
    EXPECT_EQ(catchesShown(), "4 / 3");
    seconds(1);   // the capture's failure
    EXPECT_TRUE(failureShown());
    EXPECT_EQ(failedText->text, "UHHHHHHH...YOU ARE CAUGHT ..!");
    EXPECT_EQ(events(), (std::vector<std::string>{"fail Hide 1"}));
}

TEST_F(Objective, ACaptureInsideTheFailureDelayThatReachesTheTotalWins) {
    // Hide, 4 to catch: the controlled agent is the third capture; a fourth within the second wins.
    boot();
    runMatch(Function::Hide, 60, 4, 1);
    objective().OnCaught();
    objective().OnCaught();
    objective().OnMainAgentCaught();
    // Half of the one-second delay at 60 frames a second: the failure is armed but has not decided
    // yet.
    frames(30);
    objective().OnCaught();
    EXPECT_TRUE(game().HasMatchEnded());
    // The delay now runs out, and the failure finds a match that is already won.
    seconds(1);
    EXPECT_FALSE(failureShown());
    seconds(3);
    EXPECT_TRUE(completionShown());
    EXPECT_EQ(events(), (std::vector<std::string>{"complete Hide 1"}));
}

TEST_F(Objective, AReleaseLowersTheCountShown) {
    boot();
    runMatch(Function::Hide, 60, 4, 1);
    objective().OnCaught();
    objective().OnCaught();
    objective().OnReleased();
    EXPECT_EQ(objective().CurrentCatches, 1);
    EXPECT_EQ(catchesShown(), "1 / 4");
}

TEST_F(Objective, HasCaughtEnoughFromTheWinningCatchesOn) {
    boot();
    objective().CatchesToWin = 3;
    struct Row { int count; bool enough; };
    for (Row r : {Row{0, false}, Row{2, false}, Row{3, true}, Row{7, true}}) {
        // Set directly, so that the comparison is tested without any completion or label update.
        objective().CurrentCatches = r.count;
        EXPECT_EQ(objective().HasCaughtEnough(), r.enough) << r.count;
    }
}

TEST_F(Objective, OnTimeOutCompletesOnlyWithMoreThanHalf) {
    struct Row { int total; int caught; bool completed; };
    // Exactly half is not enough: 5 of 10 fails. With an odd total the half is not rounded down: 9
    // needs 5, as 4 is below 4.5.
    const Row rows[] = {{10, 6, true}, {10, 5, false}, {10, 0, false}, {9, 5, true}, {9, 4, false}, {1, 1, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.caught << " of " << r.total);
        boot();
        // Zero winning catches would be met by any count, so the failing rows show that OnTimeOut
        // goes by the total instead.
        runMatch(Function::Seek, 60, r.total, 0);
        objective().CurrentCatches = r.caught;
        objective().OnTimeOut();
        EXPECT_EQ(game().HasMatchEnded(), r.completed);   // a failure comes at the next frame
        frames(1);
        EXPECT_TRUE(game().HasMatchEnded());
        EXPECT_EQ(failureShown(), !r.completed);
        // Events pile up over the rows, hence the look at the last one.
        EXPECT_EQ(events().back(), std::string(r.completed ? "complete" : "fail") + " Seek 1");
    }
}

TEST_F(Objective, LateCatchesStillCountAndShow) {
    boot();
    runMatch(Function::Seek, 60, 2, 1);
    objective().OnFind();
    objective().OnFind();
    objective().OnFind();
    // The third find comes after the end: it raises the count but sends no second event.
    EXPECT_EQ(catchesShown(), "3 / 2");
    EXPECT_EQ(events(), (std::vector<std::string>{"complete Seek 1"}));
}

}  // namespace
