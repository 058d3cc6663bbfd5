// App-open ads: the first one shown as soon as it loads, later ones on the way back to the
// foreground, never on the return from a rewarded ad nor once four hours old; the tiers.
#include "ServicesFixture.h"

using namespace services_test;

namespace {

class AppOpenAdsTest : public ServicesTest {
protected:
    // Booting runs one frame, so each test begins with the tier 1 request already pending and can
    // report on it at once.
    void SetUp() override {
        ServicesTest::SetUp();
        run->boot();
    }
    AppOpenAdManager& manager() { return AppOpenAdManager::Instance(); }
    void backAndForth() {
        run->engine.reportApplicationPause(true);
        run->engine.reportApplicationPause(false);
    }
    // The first ad loads, shows and closes; the next one is loaded and kept.
    void firstAdWatchedAndNextKept() {
        // The order matters: the first load puts the ad on screen, its dismissal triggers the
        // second request, and the last report answers that one. Afterwards an ad is held with
        // nothing on screen.
        appOpenReport("loaded");
        appOpenReport("presented");
        appOpenReport("dismissed");
        appOpenReport("loaded");
    }
    // Includes the first ad, so one more ad shown after firstAdWatchedAndNextKept() brings the
    // count to 2.
    int shows() const { return run->linesWith("Displayed app open ad"); }
};

TEST_F(AppOpenAdsTest, TheFirstAdIsShownAsSoonAsItLoads) {
    ASSERT_EQ(run->appOpen->loadRequests(), std::vector<std::string>{AppOpenAdManager::ID_TIER_1});
    EXPECT_EQ(run->appOpen->lastOrientation(), qb::ScreenOrientation::Portrait);
    EXPECT_EQ(run->linesWith("Start request Open App Ads Tier 1"), 1);
    appOpenReport("loaded");
    EXPECT_TRUE(run->appOpen->isAdOnScreen());
    EXPECT_TRUE(manager().showFirstOpen);
    EXPECT_FALSE(manager().isShowingAd) << "on screen only once presented";
    appOpenReport("presented");
    appOpenReport("impression");
    appOpenReport("paid", {"USD", "1500"});
    EXPECT_TRUE(manager().isShowingAd);
    appOpenReport("dismissed");
    EXPECT_FALSE(manager().isShowingAd);
    EXPECT_EQ(manager().ad, nullptr);
    EXPECT_EQ(run->appOpen->loadRequests().size(), 2u) << "the next one is asked for at once";
    const std::vector<std::string> expected{"Displayed app open ad", "Recorded ad impression",
                                            "Received paid event. (currency: USD, value: 1500",
                                            "Closed app open ad", "Start request Open App Ads Tier 1"};
    // Compares just the last five lines, which leaves out whatever was logged during boot.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), run->lines().end() - 5));
    appOpenReport("loaded");
    EXPECT_FALSE(run->appOpen->isAdOnScreen()) << "later ads wait for a return to the foreground";
}

TEST_F(AppOpenAdsTest, ReturningToTheForegroundShowsTheKeptAd) {
    firstAdWatchedAndNextKept();
    backAndForth();
    EXPECT_TRUE(run->appOpen->isAdOnScreen());
    appOpenReport("presented");
    EXPECT_EQ(shows(), 2);
}

TEST_F(AppOpenAdsTest, ReturningWhileAnAdIsOnScreenShowsNothingMore) {
    firstAdWatchedAndNextKept();
    backAndForth();
    appOpenReport("presented");
    backAndForth();
    backAndForth();
    EXPECT_EQ(shows(), 2);
    EXPECT_EQ(run->appOpen->report("presented", {}), "the app-open ad on screen has already been presented");
    appOpenReport("dismissed");
    EXPECT_EQ(run->linesWith("Closed app open ad"), 2) << "its callbacks were registered once";
}

TEST_F(AppOpenAdsTest, NoAdOnTheReturnFromARewardedAdUntilItHasClosed) {
    firstAdWatchedAndNextKept();
    rewardedReport("loaded");
    run->ads().ShowRewardedAd();
    backAndForth();   // the rewarded ad took the player away
    // The pause and resume fall between the showing of the rewarded ad and its hidden report, so
    // this return is ignored. The kept ad is not used up by it and appears on the next return.
    EXPECT_FALSE(run->appOpen->isAdOnScreen());
    rewardedReport("hidden");
    backAndForth();
    EXPECT_TRUE(run->appOpen->isAdOnScreen());
}

TEST_F(AppOpenAdsTest, AKeptAdIsShownOnlyWhileLessThanFourHoursOld) {
    struct Row {
        double age;   // seconds since the kept ad loaded
        bool shown;
    };
    // The limit is 4 * 3600 = 14400 seconds. The first row is 14399 seconds old and still shown;
    // at exactly 14400 the ad already counts as expired.
    for (Row row : {Row{3 * 3600.0 + 3599, true}, Row{4 * 3600.0, false}, Row{5 * 3600.0, false}}) {
        restart();   // a new app run for each row
        run->boot();
        firstAdWatchedAndNextKept();
        // The clock moves after the kept ad has loaded, so the whole advance is that ad's age.
        run->clock->advance(row.age);
        EXPECT_EQ(manager().IsAdAvailable(), row.shown) << row.age;
        backAndForth();
        EXPECT_EQ(run->appOpen->isAdOnScreen(), row.shown) << row.age;
        EXPECT_EQ(manager().ad != nullptr, true) << "an expired ad is not replaced";
        // One request came from boot and one from the first dismissal; finding the kept ad expired
        // adds no third.
        EXPECT_EQ(run->appOpen->loadRequests().size(), 2u) << row.age;
    }
}

TEST_F(AppOpenAdsTest, ALoadErrorFallsThroughTheTiersAndASuccessStartsAgainAtTierOne) {
    appOpenReport("load-error", {"NoFill"});
    EXPECT_EQ(run->lines().back(), "Start request Open App Ads Tier 2");
    EXPECT_EQ(run->linesWith("Failed to load the ad. (reason: NoFill), tier 1"), 1);
    appOpenReport("loaded");
    // The tier goes back to 1 on a successful load, before the ad closes, so the request made at
    // dismissal uses tier 1 although this ad came from tier 2.
    EXPECT_EQ(manager().tierIndex, 1);
    appOpenReport("presented");
    appOpenReport("dismissed");
    const std::vector<std::string> units{AppOpenAdManager::ID_TIER_1, AppOpenAdManager::ID_TIER_2,
                                         AppOpenAdManager::ID_TIER_1};
    EXPECT_EQ(run->appOpen->loadRequests(), units);
}

TEST_F(AppOpenAdsTest, AllThreeTiersFailingLeavesTierOneAndNoLoadPending) {
    // Each failure answers the pending request and, for the first two, causes the next tier's
    // request. The third resets the tier without asking again, so the list of requests stops at
    // three.
    for (const char* reason : {"a", "b", "c"}) appOpenReport("load-error", {reason});
    const std::vector<std::string> units{AppOpenAdManager::ID_TIER_1, AppOpenAdManager::ID_TIER_2,
                                         AppOpenAdManager::ID_TIER_3};
    EXPECT_EQ(run->appOpen->loadRequests(), units);
    EXPECT_EQ(manager().tierIndex, 1);
    EXPECT_EQ(run->appOpen->pendingLoads(), 0u);
    EXPECT_EQ(run->linesWith("Failed to load the ad. (reason: c), tier 3"), 1);
    backAndForth();
    EXPECT_FALSE(run->appOpen->isAdOnScreen()) << "no app-open ad in this run";
}

TEST_F(AppOpenAdsTest, AFailureToPresentDropsTheAdAndLoadsAnother) {
    appOpenReport("loaded");
    appOpenReport("present-failed", {"Timeout"});
    // The request for the replacement is logged last, which puts the failure on the line before
    // it.
    EXPECT_EQ(run->lines()[run->lines().size() - 2], "Failed to present the ad (reason: Timeout)");
    EXPECT_EQ(manager().ad, nullptr);
    EXPECT_EQ(run->appOpen->pendingLoads(), 1u);
}

}  // namespace
