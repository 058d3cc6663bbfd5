// The shop: price colours, buying with gold, choosing, unlocking, and the panel's slide.
#include "skinpanel_fixture.h"

using namespace panels_test;

namespace {

// Drives the skin shop through the calls the screen makes on open, select, purchase and close,
// then compares the stored preferences with what the entries show. The gold balance, lock values
// and worn skin live in the preferences store, so a test writes them there directly and the next
// panel call picks them up. load() has to run before the panel is touched, because it brings up
// the UI that the helpers inspect. Sound and vibration counters confirm which path a tap took, and
// the last test steps frames to follow the slide.
TEST_F(PanelsTest, AFreshInstallShowsSkinZeroWornAndTheOthersRed) {
    load();
    ui().OnSkinPanelOpen();
    EXPECT_FALSE(priceShown(0));
    EXPECT_TRUE(selected(0));
    for (int i = 1; i <= 10; ++i) {
        EXPECT_TRUE(priceShown(i)) << i;
        EXPECT_EQ(priceColor(i), kRed) << i;
        EXPECT_FALSE(selected(i)) << i;
    }
    const auto views = ui().SkinEntries();   // what the driver's dump reads
    ASSERT_EQ(views.size(), 11u);
    EXPECT_FALSE(views[0].priceShown);
    EXPECT_TRUE(views[0].selected);
    EXPECT_EQ(views[10].price, price(10));
    EXPECT_TRUE(views[10].priceShown);
    EXPECT_FALSE(views[10].affordable);
}

TEST_F(PanelsTest, APriceTagIsGreenExactlyWhenTheGoldReachesThePrice) {
    struct Row {
        int gold;
        int locked;        // the stored lock value of skin 3
        bool shown;
        glm::vec4 color;   // when shown
    };
    load();
    const int p = price(3);
    // The first three rows bracket the price: one gold below is red, the exact price and one above
    // are green. The next two store 2 as the lock value and expect the same result as 1, so a
    // non-zero value other than 1 still counts as locked. In the last row lock 0 hides the tag
    // although the gold would suffice; its colour is a filler that is not compared.
    for (Row row : {Row{p - 1, 1, true, kRed}, Row{p, 1, true, kGreen}, Row{p + 1, 1, true, kGreen},
                    Row{0, 2, true, kRed}, Row{p, 2, true, kGreen}, Row{p, 0, false, kRed}}) {
        prefs->setInt("Gold", row.gold);
        prefs->setInt(SkinController::LockKey(3), row.locked);
        // Forces the tag visible before opening, so in the lock 0 row the hiding must come from
        // OnSkinPanelOpen and not from an earlier state.
        priceTag(3).setActive(true);
        ui().OnSkinPanelOpen();
        EXPECT_EQ(priceShown(3), row.shown) << row.gold << " gold, lock " << row.locked;
        if (row.shown) {
            EXPECT_EQ(priceColor(3), row.color) << row.gold << " gold, lock " << row.locked;
        }
    }
}

TEST_F(PanelsTest, ExactlyEnoughGoldBuysTheSkinAndWearsIt) {
    load();
    prefs->setInt("Gold", price(4));
    // A non-zero match total makes it visible if a purchase were to subtract from it or reset it.
    GoldController::Instance->levelGold = 2;
    ui().OnSkinPanelOpen();
    EXPECT_TRUE(ui().SkinEntries()[4].affordable);
    EXPECT_FALSE(ui().SkinEntries()[5].affordable);
    // Counted after opening, so the later difference of one belongs to the selection alone.
    const int notices = plays(&Sounds::NotificationBarSound);
    ui().OnSkinSelect(4);
    // The fallback of -1 separates a stored 0 from a missing key; here the price was exactly the
    // balance, so 0 must really be written.
    EXPECT_EQ(prefs->getInt("Gold", -1), 0);
    EXPECT_EQ(GoldController::Instance->levelGold, 2) << "a purchase is not the match's gold";
    EXPECT_EQ(prefs->getInt(SkinController::LockKey(4), -1), 0);
    EXPECT_EQ(prefs->getInt("PlayerSkinNumber", -1), 4);
    EXPECT_TRUE(shown(ui().LockedSkinPanel));
    EXPECT_FALSE(shown(ui().InsufficientCashPanel));
    EXPECT_EQ(plays(&Sounds::NotificationBarSound), notices + 1);
    EXPECT_FALSE(priceShown(4));
    EXPECT_TRUE(selected(4));
    EXPECT_FALSE(selected(0));
}

TEST_F(PanelsTest, OneGoldShortShowsTheShortagePanelAndKeepsEverything) {
    load();
    prefs->setInt("Gold", price(4) - 1);
    ui().OnSkinSelect(4);
    EXPECT_EQ(prefs->getInt("Gold", -1), price(4) - 1);
    EXPECT_EQ(prefs->getInt(SkinController::LockKey(4), -1), 1);
    // The worn skin was never written, and skin 0 is still marked below: a missing key means skin
    // 0.
    EXPECT_FALSE(prefs->hasKey("PlayerSkinNumber"));
    EXPECT_TRUE(shown(ui().InsufficientCashPanel));
    EXPECT_FALSE(shown(ui().LockedSkinPanel));
    EXPECT_EQ(plays(&Sounds::NotificationBarSound), 1);
    EXPECT_TRUE(selected(0));
}

TEST_F(PanelsTest, ChoosingAnUnlockedSkinTakesNoGold) {
    load();
    prefs->setInt("Gold", 1000);
    prefs->setInt(SkinController::LockKey(6), 0);
    ui().OnSkinSelect(6);
    EXPECT_EQ(prefs->getInt("Gold", -1), 1000);
    EXPECT_EQ(prefs->getInt("PlayerSkinNumber", -1), 6);
    EXPECT_EQ(plays(&Sounds::RightClickedSound), 1);
    EXPECT_EQ(vibrations(), std::vector<int>{100});
    EXPECT_TRUE(selected(6));
    ui().OnSkinSelect(0);   // skin 0 has no lock key at all
    EXPECT_EQ(prefs->getInt("PlayerSkinNumber", -1), 0);
}

TEST_F(PanelsTest, UnlockingTakesNoGoldAndKeepsTheWornSkin) {
    load();
    prefs->setInt("Gold", price(5));
    ui().OnSkinPurchase(5);
    // Unlike OnSkinSelect, this call leaves the balance alone, but the balance still has to reach
    // the price, as the attempt on skin 6 with one gold too few shows.
    EXPECT_EQ(prefs->getInt("Gold", -1), price(5));
    EXPECT_EQ(prefs->getInt(SkinController::LockKey(5), -1), 0);
    EXPECT_FALSE(priceShown(5));
    EXPECT_TRUE(selected(0));
    EXPECT_EQ(plays(&Sounds::RightClickedSound), 1);

    prefs->setInt("Gold", price(6) - 1);
    ui().OnSkinPurchase(6);
    EXPECT_EQ(prefs->getInt(SkinController::LockKey(6), -1), 1);
    EXPECT_TRUE(shown(ui().InsufficientCashPanel));
}

TEST_F(PanelsTest, NumbersWithoutAnEntryAndBrokenPricesAreRefusedWithOneLogLine) {
    load();
    prefs->setInt("Gold", 100000);
    // Entries run from 0 to 10, so 11 is the first number past the end and -1 the first before the
    // start.
    ui().OnSkinSelect(11);
    ui().OnSkinPurchase(-1);
    EXPECT_FALSE(prefs->hasKey("PlayerSkinNumber"));
    ASSERT_EQ(log->lines().size(), 2u);
    EXPECT_EQ(log->lines()[0], "Skin panel: there is no entry for skin 11");

    // These cover trailing letters, no text, a negative number and a value beyond a 32-bit int.
    // The wallet holds 100000, so a text wrongly read as a low price would unlock the skin and
    // change the lock value from 1.
    for (const char* text : {"12a", "", "-5", "99999999999"}) {
        priceTag(2).child(0)->get<qb::UIText>()->text = text;
        ui().OnSkinSelect(2);
        EXPECT_EQ(prefs->getInt(SkinController::LockKey(2), -1), 1) << "'" << text << "'";
        EXPECT_EQ(prefs->getInt("Gold", -1), 100000) << "'" << text << "'";
    }
    EXPECT_EQ(log->lines()[2], "Skin panel: entry 2 of 'SkinUIContentHolder': the price text '12a' is not a whole number of gold");
    // Two lines came from the missing entries, and the four bad texts together add one more.
    EXPECT_EQ(log->lines().size(), 3u) << "once per entry";
    // Spaces around the number are accepted, and an entry refused earlier works again once its
    // text is readable: 100000 - 40 leaves 99960.
    priceTag(2).child(0)->get<qb::UIText>()->text = " 40 ";
    ui().OnSkinSelect(2);
    EXPECT_EQ(prefs->getInt("Gold", -1), 100000 - 40);
}

TEST_F(PanelsTest, TheStoredSkinWithoutAnEntryIsMarkedAsSkinZero) {
    prefs->setInt("PlayerSkinNumber", 42);
    load();
    ui().OnSkinPanelOpen();
    EXPECT_TRUE(selected(0));
    // The fallback to skin 0 affects the mark alone; opening the panel does not overwrite the
    // stored 42.
    EXPECT_EQ(prefs->getInt("PlayerSkinNumber", -1), 42);
}

TEST_F(PanelsTest, OpeningSlidesToSeventeenHundredPastItBrieflyAndClosingSlidesShut) {
    load();
    const int swipes = plays(&Sounds::SwipeSound);
    ui().OnSkinPanelOpen();
    EXPECT_EQ(plays(&Sounds::SwipeSound), swipes + 1);
    float highest = 0.0f;
    // The height is sampled after each frame because the overshoot is over by the time the slide
    // settles.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        highest = std::max(highest, panelHeight());
    }
    EXPECT_GT(highest, 1700.0f) << "out-back passes beyond the end";
    EXPECT_FLOAT_EQ(panelHeight(), 1700.0f) << "settled after 0.5 s";
    ui().OnSkinPanelOpen();   // open again: refresh only
    frames(30);
    EXPECT_FLOAT_EQ(panelHeight(), 1700.0f);
    ui().OnSkinPanelClose();
    EXPECT_EQ(plays(&Sounds::SwipeSound), swipes + 3);
    frames(30);
    EXPECT_FLOAT_EQ(panelHeight(), 0.0f);
    EXPECT_FLOAT_EQ(ui().SkinPanel->get<qb::UIRect>()->size.x, 0.0f);
}

}  // namespace
