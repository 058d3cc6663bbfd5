// The cash count-up: one unit per frame from the balance shown to the new balance, either way.
#include <gtest/gtest.h>

#include <string>

#include "WalletFixture.h"

namespace {

using wallet_test::WalletTest;

class CashCount : public WalletTest {};

TEST_F(CashCount, AnAddOfFiftyCountsFromTheShownBalanceInFiftyFrames) {
    prefs->setInt("Cash", 100);
    load();
    cash().AddCash(50);
    EXPECT_EQ(prefs->getInt("Cash"), 150);   // stored at once
    EXPECT_EQ(cashGeneral->text, "0100");    // the labels move from the next frame
    for (int f = 1; f <= 50; ++f) {
        frames(1);
        // Frame 1 must show 101 and frame 50 must show 150, so a skipped or doubled step fails at
        // the very frame where it happens.
        ASSERT_EQ(cashGeneral->text, CashController::CashText(100 + f)) << "frame " << f;
        ASSERT_EQ(cashPanel->text, cashGeneral->text);
    }
    EXPECT_FALSE(cash().countingCash);
    frames(10);
    EXPECT_EQ(cashGeneral->text, "0150");
}

TEST_F(CashCount, ARemovalCountsDownAndStopsOnTheTarget) {
    prefs->setInt("Cash", 10);
    load();
    // The target is 10 - 3 = 7: one frame shows 9, two more reach 7, and the last three frames
    // prove that the count does not run past it.
    cash().RemoveCash(3);
    frames(1);
    EXPECT_EQ(cashGeneral->text, "0009");
    frames(2);
    EXPECT_EQ(cashGeneral->text, "0007");
    EXPECT_FALSE(cash().countingCash);
    frames(3);
    EXPECT_EQ(cashGeneral->text, "0007");
}

TEST_F(CashCount, AChangeWhileCountingKeepsItsPlaceAndHeadsForTheNewBalance) {
    load();
    cash().AddCash(50);
    frames(10);
    EXPECT_EQ(cashGeneral->text, "0010");
    cash().AddCash(50);
    frames(1);
    EXPECT_EQ(cashGeneral->text, "0011");
    // The second add moves the target from 50 to 100 while 10 is shown, so 1 + 89 further frames
    // are needed from there.
    frames(89);
    EXPECT_EQ(cashGeneral->text, "0100");
    EXPECT_FALSE(cash().countingCash);
}

TEST_F(CashCount, AnAddOfZeroShowsTheBalanceOnceAndStops) {
    prefs->setInt("Cash", 350);
    load();
    cash().AddCash(0);
    frames(1);
    EXPECT_EQ(cashGeneral->text, "0350");
    EXPECT_FALSE(cash().countingCash);
}

TEST_F(CashCount, TheCountGoesOnWhileGameTimeIsFrozen) {
    load();
    // With the time scale at zero, five frames must still give five units, so the count may not
    // depend on scaled time.
    engine.setTimeScale(0.0f);
    cash().AddCash(5);
    frames(5);
    EXPECT_EQ(cashGeneral->text, "0005");
}

}  // namespace
