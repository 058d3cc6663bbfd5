// Balance arithmetic and the wallets' lifetimes: never negative, never past the largest int,
// never rounded; levelGold per wallet; one registered wallet of each kind.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "WalletFixture.h"

namespace {

using wallet_test::WalletTest;

class WalletBalance : public WalletTest {};

TEST_F(WalletBalance, WritesClampAndSumsCapInSixtyFourBits) {
    enum Op { Write, Add, Remove };
    struct Row { int start; Op op; int arg; int stored; };
    const Row rows[] = {
        {5, Write, -7, 0},
        {3, Remove, 10, 0},
        {INT_MAX - 5, Add, 10, INT_MAX},
        {INT_MAX, Add, INT_MAX, INT_MAX},
        {0, Add, INT_MIN, 0},
        {10, Remove, INT_MIN, INT_MAX},
        {10, Remove, INT_MAX, 0},
        {16777216, Add, 1, 16777217},   // not rounded to a float's step
        {40, Add, 50, 90},
    };
    load();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.start << " op " << r.op << " " << r.arg);
        prefs->setInt("Gold", r.start);
        prefs->setInt("Cash", r.start);
        switch (r.op) {
            case Write: gold().Gold(r.arg); cash().Cash(r.arg); break;
            case Add: gold().AddGold(r.arg); cash().AddCash(r.arg); break;
            case Remove: gold().RemoveGold(r.arg); cash().RemoveCash(r.arg); break;
        }
        EXPECT_EQ(prefs->getInt("Gold"), r.stored);
        EXPECT_EQ(prefs->getInt("Cash"), r.stored);
        EXPECT_EQ(gold().Gold(), r.stored);
        EXPECT_EQ(cash().Cash(), r.stored);
    }
}

TEST_F(WalletBalance, LevelGoldCountsThisWalletsPickupsAndStartsAgainWithTheScene) {
    load();
    for (int i = 0; i < 3; ++i) gold().AddGold(1);
    gold().RemoveGold(2);   // a purchase: the match's gold keeps its count
    EXPECT_EQ(gold().levelGold, 3);
    EXPECT_EQ(gold().Gold(), 1);

    load();   // a restart: new wallets, same store
    EXPECT_EQ(gold().levelGold, 0);
    EXPECT_EQ(gold().Gold(), 1);
    EXPECT_EQ(goldGeneral->text, "001");
    gold().AddGoldOnWatchVideo(10);
    EXPECT_EQ(gold().levelGold, 10);
    EXPECT_EQ(gold().Gold(), 11);
}

TEST_F(WalletBalance, ASecondWalletRemovesItselfAndTheFirstStays) {
    load();
    GoldController* first = &gold();
    CashController* firstCash = &cash();
    qb::GameObject& extra = engine.createObject("ExtraWallets");
    qb::Handle<GoldController> second = &extra.add<GoldController>();
    qb::Handle<CashController> secondCash = &extra.add<CashController>();
    EXPECT_FALSE(second);
    EXPECT_FALSE(secondCash);
    EXPECT_EQ(GoldController::Instance.get(), first);
    EXPECT_EQ(CashController::Instance.get(), firstCash);

    // The one that stays still hears scene loads.
    prefs->setInt("Gold", 77);
    engine.scenes().registerScene("Level1", [](qb::Engine& e) { e.createObject("Ground"); });
    engine.scenes().load("Level1", qb::LoadMode::Additive);
    frames(1);
    EXPECT_EQ(goldGeneral->text, "077");
}

}  // namespace
