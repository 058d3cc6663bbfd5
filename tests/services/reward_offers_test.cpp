// The two reward offers of the result screens with the rewarded-ad controller: one watched ad
// pays one reward, once, for the offer tapped last; a screen that is gone is never paid.
#include <climits>

#include "ServicesFixture.h"
#include "economy/GoldController.h"
#include "match/GameController.h"
#include "screens/GamePlayUIController.h"

using namespace services_test;

namespace {

class RewardOffersTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        prepare();
    }
    // Level 1, no gold, the screen beside the boot scene, the first rewarded load pending.
    void prepare() {
        // Written before the scene loads, so its controllers start from known values. Preferences
        // stay in the temporary home across restart(), and without this reset a row would begin
        // with the gold and level the previous one earned.
        auto& prefs = *run->engine.findService<qb::PrefsStore>();
        prefs.setInt("LevelNumber", 1);
        prefs.setInt("Gold", 0);
        run->engine.scenes().registerScene("GamePlay", [](qb::Engine& e) {
            qb::GameObject& match = e.createObject("Match");
            match.add<GameController>().Levels = {{}, {30, 5, 3, 100}, {30, 6, 4, 100}, {30, 7, 5, 100}, {30, 8, 6, 100}};
            match.add<GoldController>();
            e.createObject("HUD").add<GamePlayUIController>();
        });
        run->boot();
        // Additive, so the boot scene and its ad controller stay alive beside the match.
        run->engine.scenes().load("GamePlay", qb::LoadMode::Additive);
        run->frames(1);
    }
    GamePlayUIController& hud() { return *GamePlayUIController::Instance.get(); }
    int level() { return GameController::Instance->CurrentlySelectedLevel(); }
    int gold() { return GoldController::Instance->Gold(); }
    void watchToTheEnd() {
        rewardedReport("displayed");
        rewardedReport("reward");
        rewardedReport("hidden");
    }
};

TEST_F(RewardOffersTest, OneAdPaysOnceForTheOfferTappedLast) {
    using Tap = void (GamePlayUIController::*)();
    const Tap doubleReward = &GamePlayUIController::OnWatchAdForDoubleReward;
    const Tap skip = &GamePlayUIController::OnWatchAd;
    struct Row {
        const char* name;
        std::vector<Tap> tapsWithNoAdReady;   // each logs "Ad not ready" and leaves its handler
        Tap last;                             // the tap that shows the ad
        int gold;                             // after the reward
    };
    const Row rows[] = {
        {"double tapped once", {}, doubleReward, 10},
        {"double tapped three times", {doubleReward, doubleReward}, doubleReward, 10},
        {"double, then skip", {doubleReward}, skip, 0},
        {"skip, then double", {skip, skip}, doubleReward, 10},
    };
    for (const Row& row : rows) {
        restart();
        prepare();
        // These taps come before the loaded report, so no ad can start, yet each leaves its
        // handler waiting.
        for (Tap tap : row.tapsWithNoAdReady) (hud().*tap)();
        EXPECT_EQ(run->linesWith("Ad not ready"), static_cast<int>(row.tapsWithNoAdReady.size())) << row.name;
        rewardedReport("loaded");
        (hud().*row.last)();
        // A tap replaces the handler of the one before. In the third row the double offer's
        // handler is dropped by the skip tap, and so the ad pays 0 gold but still moves from level
        // 1 to 2.
        EXPECT_EQ(run->ads().onRewardedVideoResult.count(), 1) << row.name;
        watchToTheEnd();
        EXPECT_EQ(gold(), row.gold) << row.name;
        EXPECT_EQ(level(), 2) << row.name << ": one move to the next level";
        EXPECT_EQ(run->linesWith("OnWatchAdSuccessForDoubleReward"), row.gold > 0 ? 1 : 0) << row.name;
        // The handler is gone after the ad, so a later ad cannot pay this offer again.
        EXPECT_EQ(run->ads().onRewardedVideoResult.count(), 0) << row.name;
    }
}

TEST_F(RewardOffersTest, AScreenThatIsGoneIsNotPaid) {
    rewardedReport("loaded");
    hud().OnWatchAdForDoubleReward();
    rewardedReport("displayed");
    // Disabling must come before the reward report: it removes the handler, and the reward then
    // finds nobody to pay.
    hud().gameObject().setActive(false);   // the screen is disabled (its scene unloads)
    EXPECT_EQ(run->ads().onRewardedVideoResult.count(), 0);
    rewardedReport("reward");
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(run->linesWith("OnWatchAdSuccessForDoubleReward"), 0);
}

TEST_F(RewardOffersTest, TheDoubleRewardOnAFullWalletStaysAtTheLargestBalance) {
    // With 3 left to the int limit here and 1 in the match total below, a plain addition would
    // overflow, which is undefined for signed int. Both totals are expected to stop at INT_MAX.
    run->engine.findService<qb::PrefsStore>()->setInt("Gold", INT_MAX - 3);
    GoldController::Instance->levelGold = INT_MAX - 1;
    rewardedReport("loaded");
    hud().OnWatchAdForDoubleReward();
    watchToTheEnd();
    EXPECT_EQ(gold(), INT_MAX);
    EXPECT_EQ(GoldController::Instance->levelGold, INT_MAX);
}

TEST_F(RewardOffersTest, WithoutTheAdControllerTheOffersDoNothing) {
    qb::engine().destroy(run->ads().gameObject());
    // Lets the destruction take effect before the taps.
    run->frames(1);
    hud().OnWatchAdForDoubleReward();
    hud().OnWatchAd();
    EXPECT_EQ(run->rewarded->showRequests(), 0);
    // Not even the refusal is logged, so both handlers stop before they ask whether an ad is
    // ready.
    EXPECT_EQ(run->linesWith("Ad not ready"), 0);
}

}  // namespace
