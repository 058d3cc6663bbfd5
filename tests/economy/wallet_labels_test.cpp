// What the wallet labels show: the digit formats, the refresh after a scene load, the gold glide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WalletFixture.h"

namespace {

using wallet_test::WalletTest;

// Checks what a player reads on the gold and cash labels against the balances kept in the
// preferences store. A test usually stores a balance first, then calls load(), changes the wallet
// through its controllers and steps frames before reading the label text. The store changes at
// once, while the gold labels travel to the new value over 0.3 s, which is 18 frames of a
// sixtieth. Frame counts here therefore decide whether a label shows a value on the way or the
// final one.
TEST(WalletText, GoldHasAtLeastThreeDigitsAndCashAtLeastFour) {
    struct Row { long long value; const char* gold; const char* cash; };
    const Row rows[] = {
        {0, "000", "0000"},     {5, "005", "0005"},       {7, "007", "0007"},
        {42, "042", "0042"},    {350, "350", "0350"},     {999, "999", "0999"},
        {1234, "1234", "1234"}, {12345, "12345", "12345"}, {2147483647, "2147483647", "2147483647"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(GoldController::GoldText(r.value), r.gold) << r.value;
        EXPECT_EQ(CashController::CashText(r.value), r.cash) << r.value;
    }
}

class WalletLabels : public WalletTest {};

TEST_F(WalletLabels, FirstLaunchShowsZerosOnGeneralAndPanelLabels) {
    load();
    EXPECT_EQ(gold().Gold(), 0);
    EXPECT_EQ(cash().Cash(), 0);
    EXPECT_EQ(goldGeneral->text, "000");
    EXPECT_EQ(goldPanel->text, "000");
    EXPECT_EQ(cashGeneral->text, "0000");
    EXPECT_EQ(cashPanel->text, "0000");
}

TEST_F(WalletLabels, AfterALoadTheLabelsShowTheStoredBalancesAtOnce) {
    prefs->setInt("Gold", 42);
    prefs->setInt("Cash", 350);
    load();
    EXPECT_EQ(goldGeneral->text, "042");
    EXPECT_EQ(goldPanel->text, "042");
    EXPECT_EQ(cashGeneral->text, "0350");
    EXPECT_EQ(cashPanel->text, "0350");
    EXPECT_FALSE(cash().countingCash);
}

TEST_F(WalletLabels, ACashLabelInactiveAtTheLoadIsNotFoundUntilTheNextLoad) {
    load();
    // Activating the object is not enough: the running cash controller found its labels at the
    // load, so this one keeps its old text through AddCash.
    cashHiddenObject->setActive(true);
    cash().AddCash(3);
    frames(5);
    EXPECT_EQ(cashGeneral->text, "0003");
    EXPECT_EQ(cashHidden->text, "untouched");

    // A level scene loaded beside the gameplay scene finds it.
    engine.scenes().registerScene("Level1", [](qb::Engine& e) { e.createObject("Ground"); });
    engine.scenes().load("Level1", qb::LoadMode::Additive);
    frames(1);
    EXPECT_EQ(cashHidden->text, "0003");
}

TEST_F(WalletLabels, GoldShownIsCutTowardZero) {
    load();
    // Rounding would give "006" here and "042" for 41.999; cutting keeps a rising label from
    // showing a coin before the glide has reached it.
    gold().UpdateGoldUI(5.9);
    EXPECT_EQ(goldGeneral->text, "005");
    gold().UpdateGoldUI(41.999);
    EXPECT_EQ(goldPanel->text, "041");
}

TEST_F(WalletLabels, GoldGlidesToTheNewBalanceInPointThreeSeconds) {
    prefs->setInt("Gold", 10);
    load();
    gold().AddGold(1);
    EXPECT_EQ(prefs->getInt("Gold"), 11);   // stored at once
    for (int f = 1; f < 18; ++f) {
        frames(1);
        // Even at frame 17 the glide stands at about 10.997, which is cut to 10, so the new digit
        // appears only with frame 18.
        ASSERT_EQ(goldGeneral->text, "010") << "frame " << f;
    }
    frames(1);   // 0.3 s
    EXPECT_EQ(goldGeneral->text, "011");
    EXPECT_EQ(goldPanel->text, "011");
}

TEST_F(WalletLabels, TwoQuickPickupsEndOnTheBalanceAfterBoth) {
    load();
    gold().AddGold(1);
    frames(6);
    // The second pickup lands 6 frames into the first glide. The 30 frames that follow outlast
    // both glides, so the last text shows which target won.
    gold().AddGold(1);
    std::vector<std::string> seen;
    for (int f = 0; f < 30; ++f) {
        frames(1);
        seen.push_back(goldGeneral->text);
    }
    EXPECT_EQ(seen.back(), "002");
    EXPECT_EQ(gold().Gold(), 2);
}

TEST_F(WalletLabels, RemovingMoreThanTheBalanceStoresZeroAndGlidesDown) {
    prefs->setInt("Gold", 3);
    load();
    gold().RemoveGold(10);
    EXPECT_EQ(prefs->getInt("Gold"), 0);
    std::vector<std::string> seen;
    for (int f = 0; f < 18; ++f) {
        frames(1);
        seen.push_back(goldGeneral->text);
    }
    EXPECT_EQ(seen.front(), "002");   // out-quad: the first sixtieth already covers a third
    EXPECT_EQ(seen.back(), "000");
    // Comparing the texts as strings matches comparing the numbers only because these values are
    // all padded to three digits.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]);
    EXPECT_EQ(gold().levelGold, 0);
}

TEST_F(WalletLabels, ALargeBalanceEndsExactlyOnItsDigits) {
    load();
    // A glide computed in float would end on 16777216, so the last frame has to show the
    // whole-number target.
    gold().Gold(16777217);   // the first whole number a float cannot hold
    frames(18);
    EXPECT_EQ(goldGeneral->text, "16777217");
    EXPECT_EQ(prefs->getInt("Gold"), 16777217);
}

TEST_F(WalletLabels, AGlideCutShortByASceneChangeLeavesTheNewLabelsAlone) {
    load();
    gold().AddGold(5);
    frames(3);
    load();   // a restart inside the glide: the old wallet and its labels are gone
    EXPECT_EQ(goldGeneral->text, "005");
    // The old glide had 15 frames left at the restart; 30 frames go past the point where it would
    // have ended.
    frames(30);
    EXPECT_EQ(goldGeneral->text, "005");
}

}  // namespace
